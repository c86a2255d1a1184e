// Every window of the program on a notebook's screen: 1366x768, less a task bar and the
// window's own title bar and border, which the offscreen platform does not draw.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>
#include <functional>
#include <map>

#include "about/TFSobre.h"
#include "advances/AdvancesContext.h"
#include "advances/TFCad_Adiantamentos.h"
#include "advances/TFCad_Vales.h"
#include "advances/TFRecibo.h"
#include "agenda/TFCad_Compromissos.h"
#include "agenda/TFOpcoes_Agenda.h"
#include "agenda/TFrAgenda.h"
#include "app/OrdaloApplication.h"
#include "app/SplashWindow.h"
#include "app/TFOpcoes.h"
#include "app/TFPrincipal.h"
#include "charts/TFClientes_Sem_Compra.h"
#include "charts/TFGraficos.h"
#include "labels/TFOpcoes_Etiquetas.h"
#include "labels/TFconfig_imp_etiquetas.h"
#include "orders/TFCad_Pedidos.h"
#include "orders/TFOpcoes_Pedido.h"
#include "orders/TFrPedidos.h"
#include "print/PageModelBuilder.h"
#include "print/PreviewDialog.h"
#include "print/Report.h"
#include "registers/RegisterContext.h"
#include "registers/TDmClientes.h"
#include "registers/TFAtualiza_Preco_Produto.h"
#include "registers/TFCad_Categorias.h"
#include "registers/TFCad_Clientes.h"
#include "registers/TFCad_Produtos.h"
#include "registers/TFCad_Representadas.h"
#include "registers/TFCad_Transportadoras.h"
#include "registers/TFCad_Vendedores.h"
#include "reports/TFImp_Historico.h"
#include "support/TestStation.h"
#include "sync/TFExportar.h"
#include "ui/DateField.h"
#include "ui/DialogPlacement.h"
#include "ui/DisplayFormat.h"
#include "ui/LookupChooser.h"
#include "ui/MaskedField.h"
#include "ui/NumberField.h"

using testsupport::TestStation;

namespace {

// Builds the program's windows one at a time over a running main window and measures them against
// a small desktop. A table maps each window's name to a function that makes it, and the
// data-driven tests take their rows from that table. Helpers walk a window's widget tree and
// return a text for each control that is cut and for each field too narrow for its widest value,
// so an empty list means a pass. The tests share one station and its main window, so whatever a
// test resizes or fills there has to be put back. The screen size must be set up before the
// application object is made, which main does.
constexpr QSize kScreen(1366, 768);
// What a desktop takes from the screen around a window: its task bar, and the window
// manager's title bar and borders.
constexpr int kTaskBar = 40;
constexpr int kTitleBar = 30;
constexpr int kBorder = 4;
// The largest window, frame aside, whose title bar and buttons all show.
constexpr QSize kLargest(kScreen.width() - 2 * kBorder,
                         kScreen.height() - kTaskBar - kTitleBar - 2 * kBorder);

using Make = std::function<QWidget*(AppObjects& app, QWidget* parent)>;

// Built on the first call and kept until the program ends. The map sorts by name, so test rows run
// in alphabetical order and not as listed here. The key is used as the row's name and to look the
// window up again. The caller owns the widget returned; two entries ignore the parent they are
// given.
const std::map<QString, Make>& windows() {
  static const std::map<QString, Make> all = {
      {"TFCad_Clientes",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFCad_Clientes(a.registerContext(), p);
       }},
      {"TFCad_Vendedores",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFCad_Vendedores(a.registerContext(), p);
       }},
      {"TFCad_Transportadoras",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFCad_Transportadoras(a.registerContext(), p);
       }},
      {"TFCad_Representadas",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFCad_Representadas(a.registerContext(), p);
       }},
      {"TFCad_Produtos",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFCad_Produtos(a.registerContext(), p);
       }},
      {"TFCad_Categorias",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFCad_Categorias(a.registerContext(), p);
       }},
      {"TFAtualiza_Preco_Produto",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFAtualiza_Preco_Produto(a.registerContext(), p);
       }},
      {"TFCad_Pedidos",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFCad_Pedidos(a.orderContext(), p);
       }},
      {"TFOpcoes_Pedido",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFOpcoes_Pedido(a.orderContext(), p);
       }},
      {"TFCad_Adiantamentos",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFCad_Adiantamentos(a.advancesContext(), p);
       }},
      {"TFCad_Vales",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFCad_Vales(a.advancesContext(), p);
       }},
      {"FRecibo",
       [](AppObjects& a, QWidget*) -> QWidget* {
         return new TFRecibo(a.station().executableFolder);
       }},
      {"TFCad_Compromissos",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         // Today's date goes in as a function, so it is read when called and not fixed when the
         // window is made.
         return new TFCad_Compromissos(
             a.station(), *a.agenda(), [] { return QDate::currentDate(); }, p);
       }},
      {"TFOpcoes_Agenda",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFOpcoes_Agenda(a.station(), *a.agenda(), p);
       }},
      {"TFOpcoes", [](AppObjects& a, QWidget* p) -> QWidget* { return new TFOpcoes(a, p); }},
      {"TFOpcoes_Etiquetas",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFOpcoes_Etiquetas(a.station(), a.clientes()->workingDatabase().Trans, p);
       }},
      {"TFconfig_imp_etiquetas",
       [](AppObjects&, QWidget* p) -> QWidget* { return new TFconfig_imp_etiquetas(p); }},
      {"TFImp_Historico",
       [](AppObjects& a, QWidget* p) -> QWidget* { return new TFImp_Historico(*a.clientes(), p); }},
      {"TFGraficos",
       [](AppObjects& a, QWidget* p) -> QWidget* { return new TFGraficos(a.orderContext(), p); }},
      {"TFClientes_Sem_Compra",
       [](AppObjects& a, QWidget* p) -> QWidget* {
         return new TFClientes_Sem_Compra(a.orderContext(), p);
       }},
      {"TFExportar",
       [](AppObjects& a, QWidget* p) -> QWidget* { return new TFExportar(*a.pedidos(), p); }},
      {"TFSobre",
       [](AppObjects& a, QWidget* p) -> QWidget* { return new TFSobre(a.station(), p); }},
      {"SplashWindow",
       [](AppObjects& a, QWidget*) -> QWidget* {
         return new SplashWindow(a.station().executableFolder);
       }},
      {"PreviewDialog",
       [](AppObjects&, QWidget* p) -> QWidget* {
         // Static, so the empty report outlives any dialog whose page builder was made from it.
         static print::Report report;
         return new print::PreviewDialog(std::make_shared<print::PageModelBuilder>(report), p);
       }},
  };
  return all;
}

// The walk starts at the parent, so a scroll area does not count as inside itself. Grids are not
// QScrollArea, though they scroll too; cutControls deals with what sits in them.
bool insideScrollArea(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QScrollArea*>(p)) return true;
  return false;
}

// The kinds of widget a user acts on. Field classes derived from QLineEdit match as well; labels
// and plain frames do not, so they may be cut without a report.
bool isControl(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// True when some part of `w` lies outside one of its parents up to `window`.
bool clipped(const QWidget* w, const QWidget* window) {
  // Each parent is tried in turn because a control can lie within the window and still be cut by a
  // smaller panel between them. With a parent 1000 wide, a control at x 950 that is 100 wide ends
  // at 1050 and is cut. The window itself is tested before the loop stops.
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (!p->rect().contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size()))) return true;
    if (p == window) break;
  }
  return false;
}

// The controls of `window` that show now and are cut by its edge or by their parents'
// (those inside a scroll area are reached by scrolling and left out).
QStringList cutControls(QWidget* window) {
  // Each entry holds the object's name and size, such as "BtX 40x25". cutOnEveryPage compares
  // these texts to tell repeats, so a control whose size changes counts as a new one.
  QStringList cut;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Controls on a tab page that is not in front are not visible and drop out here, which is why
    // cutOnEveryPage turns the pages.
    if (!w->isVisible() || !isControl(w) || insideScrollArea(w)) continue;
    // A field's own drop-down button, a grid's header and scroll bars go with it.
    const QWidget* parent = w->parentWidget();
    // Only the direct parent is looked at here.
    if (qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QLineEdit*>(parent))
      continue;
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    // A button can lie wholly inside its parents and still be too narrow for its caption. The '&'
    // that marks the Alt letter is not drawn, so it is left out of the width. The 4 pixels are
    // room beside the text: a caption 60 wide needs a button of at least 64. Buttons without text,
    // such as those with only an icon, skip this test.
    const bool captionCut =
        button && !button->text().isEmpty() &&
        button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&')) + 4 >
            button->width();
    if (clipped(w, window) || captionCut)
      cut << QStringLiteral("%1 %2x%3").arg(w->objectName()).arg(w->width()).arg(w->height());
  }
  return cut;
}

// The controls cut on every page of every tab of `window`.
QStringList cutOnEveryPage(QWidget* window) {
  // The first pass covers the page in front and whatever lies outside the tabs. Its entries carry
  // no tab name, so the same control found again while turning pages is not listed twice.
  QStringList cut = cutControls(window);
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    const int was = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      // The page just brought to the front gets its layout and resize events here; measured
      // earlier, its controls could still have their old sizes.
      QCoreApplication::processEvents();
      for (const QString& c : cutControls(window))
        if (!cut.contains(c)) cut << tabs->tabText(i) + ": " + c;
    }
    // Puts the page back, so that later checks, and the other tab sets of the window, start from
    // the page the window opened on.
    tabs->setCurrentIndex(was);
  }
  return cut;
}

// The widest texts a field takes: a number field's bounds as shown (money's when it has
// none), a date, a mask's widest characters.
QStringList widestValues(QLineEdit* field) {
  if (auto* number = qobject_cast<NumberField*>(field)) {
    const double money = 9999999.99;
    // Both ends are returned because the lower one can be the longer text: with no range, the
    // minus sign makes -9999999.99 wider than 9999999.99. The field's own number of decimals sets
    // the length too.
    const bool bounded = number->hasRange();
    return {ui::formatNumber(bounded ? number->minimum() : -money, number->decimals()),
            ui::formatNumber(bounded ? number->maximum() : money, number->decimals())};
  }
  if (qobject_cast<DateField*>(field)) return {"28/12/2000"};
  if (auto* masked = qobject_cast<MaskedField*>(field)) {
    QString widest = masked->fieldMask();
    // Turns the mask into a sample text: '9' becomes '0', 'N' becomes 'W', and the case marks are
    // dropped as they take up no place. A mask ">NN-9999" gives "WW-0000". Other characters stay
    // as they are.
    widest.replace('9', '0').replace('N', 'W').remove('>').remove('<');
    return {widest};
  }
  // A plain text field has no widest value, and the empty list makes cutValues try nothing on it.
  return {};
}

// Where a line field draws its cursor now, scrolled as the field last painted itself.
struct CursorOf : QLineEdit {
  // cursorRect is protected in QLineEdit. Named through this derived struct it can be reached, and
  // the pointer obtained is a member of QLineEdit itself, so it works on any line field without a
  // cast. No object of this struct is ever made.
  static QRect of(QLineEdit* field) {
    field->repaint();  // a line field scrolls its text as it paints
    return (field->*(&CursorOf::cursorRect))();
  }
};

// Whether `text` shows whole in `field`: moving the cursor from its start to its end does not
// scroll the start away.
bool showsWhole(QLineEdit* field, const QString& text) {
  // Leaves the text and cursor changed; the caller restores the text. Say a text is 80 wide. In a
  // roomy field the cursor goes from 4 to 84, a distance of 80, and the text shows whole. In a
  // narrow one the field scrolls to keep the cursor in view, which then ends at perhaps 60; the
  // distance of 56 is less than 80, so the text is cut.
  field->setText(text);
  field->home(false);
  const int start = CursorOf::of(field).left();
  field->end(false);
  const int end = CursorOf::of(field).left();
  return end - start >= field->fontMetrics().horizontalAdvance(text);
}

// The fields of `window` that show now and cut one of their widest values.
QStringList cutValues(QWidget* window) {
  QStringList cut;
  for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
    if (!field->isVisible()) continue;
    // setText emits textChanged, so whatever the window has connected to it runs for the trial
    // texts and again for the old text put back below.
    const QString was = field->text();
    for (const QString& text : widestValues(field))
      if (!showsWhole(field, text))
        cut << QStringLiteral("%1 cuts %2 at %3 px")
                   .arg(field->objectName(), text)
                   .arg(field->width());
    field->setText(was);
  }
  return cut;
}

QString sizeText(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// Both limits are inclusive: 1366 - 2 * 4 = 1358 wide and 768 - 40 - 30 - 2 * 4 = 690 high. A
// window of 1358x690 fits, one of 1359x690 does not.
bool fits(const QSize& s) {
  return s.width() <= kLargest.width() && s.height() <= kLargest.height();
}

}  // namespace

// Qt Test runs the slots in the order declared, and a slot ending in _data supplies the rows for
// the slot of the same name. A failed check returns from its slot at once, so clean-up has to come
// before the check or be done by a guard or an owning pointer.
class TstWindowFit : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Checked first, since the other measurements mean nothing on a screen of another size. When a
    // check fails here, Qt Test skips the test slots.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
    station_ = std::make_unique<TestStation>();
    station_->app().principal()->show();
    QVERIFY(QTest::qWaitForWindowExposed(station_->app().principal()));
  }
  void cleanupTestCase() { station_.reset(); }

  void everyWindowFits_data() {
    QTest::addColumn<QString>("name");
    for (const auto& [name, make] : windows()) QTest::newRow(qPrintable(name)) << name;
  }
  void everyWindowFits() {
    QFETCH(QString, name);
    AppObjects& app = station_->app();
    // The main window is passed as parent, yet the unique_ptr owns the window. A deleted widget
    // takes itself off its parent's list, so it is not deleted twice, and it goes even when a
    // check returns early.
    std::unique_ptr<QWidget> window(windows().at(name)(app, app.principal()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // A window that has a timer of this name could change or close itself while it is being
    // measured, as the checks below process events.
    if (auto* timer = window->findChild<QTimer*>("Timer")) timer->stop();
    const QSize given = window->size();
    QVERIFY2(fits(given), qPrintable(sizeText(given)));
    // Size alone is not enough: a window that fits could still be placed partly off the screen.
    QVERIFY2(QGuiApplication::primaryScreen()->geometry().contains(window->frameGeometry()),
             qPrintable(QStringLiteral("placed at %1,%2")
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())));
    const QStringList cutAtDefault = cutOnEveryPage(window.get());
    QVERIFY2(cutAtDefault.isEmpty(), qPrintable(cutAtDefault.join(", ")));
    // Made as small as it goes, it still fits, and nothing in it is cut.
    window->resize(1, 1);
    // Qt holds the size asked for to the window's minimum, so 1x1 yields the smallest size it
    // allows. The events then let the layout settle before the controls are measured.
    QCoreApplication::processEvents();
    QVERIFY2(fits(window->size()), qPrintable(sizeText(window->size())));
    const QStringList cutAtSmallest = cutOnEveryPage(window.get());
    QVERIFY2(cutAtSmallest.isEmpty(), qPrintable(cutAtSmallest.join(", ")));
  }

  // Every number, date and masked field of every window shows the widest value it takes
  // whole, at the window's given size and at its smallest.
  void widestValuesShowWhole_data() { everyWindowFits_data(); }
  void widestValuesShowWhole() {
    QFETCH(QString, name);
    AppObjects& app = station_->app();
    std::unique_ptr<QWidget> window(windows().at(name)(app, app.principal()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (auto* timer = window->findChild<QTimer*>("Timer")) timer->stop();
    // The given size comes first because the shrinking is not undone.
    for (const bool smallest : {false, true}) {
      if (smallest) window->resize(1, 1);
      QCoreApplication::processEvents();
      const QStringList cut = cutValues(window.get());
      QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
    }
  }

  // Where a dialog's frame goes on the screen.
  void dialogPlacement_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QRect>("placed");
    // The notebook's screen less its task bar: 768 - 40 = 728.
    const QRect screen(0, 0, 1366, 728);
    // Centred means the opener's corner plus half the difference in size: 100 + (800 - 400) / 2 =
    // 300 across and 100 + (500 - 300) / 2 = 200 down.
    QTest::newRow("centred over its opener")
        << QSize(400, 300) << QRect(100, 100, 800, 500) << QRect(300, 200, 400, 300);
    // Centring would give 1200,700, so the frame is pushed back to 1366 - 400 = 966 and 728 - 300
    // = 428.
    QTest::newRow("opener near the bottom right")
        << QSize(400, 300) << QRect(1000, 600, 800, 500) << QRect(966, 428, 400, 300);
    // Centring would give -500,-300, and both are raised to 0.
    QTest::newRow("opener off the left and top")
        << QSize(400, 300) << QRect(-700, -400, 800, 500) << QRect(0, 0, 400, 300);
    // Across, (1366 - 500) / 2 = 433. Down, centring would give -86; the top edge wins over the
    // bottom one, so y is 0 and the frame runs past the screen's end.
    QTest::newRow("taller than the screen: its title bar shows")
        << QSize(500, 900) << QRect(0, 0, 1366, 728) << QRect(433, 0, 500, 900);
    QTest::newRow("over the screen") << QSize(366, 128) << screen << QRect(500, 300, 366, 128);
  }
  void dialogPlacement() {
    QFETCH(QSize, size);
    QFETCH(QRect, over);
    QFETCH(QRect, placed);
    QCOMPARE(ui::placedFrame(size, over, QRect(0, 0, 1366, 728)), placed);
  }

  // Each panel in the main window, at its given size and made as small as it goes.
  void everyPanelFits_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("entry");
    // Pairs each panel's object name with that of the menu action that shows it. The names do not
    // follow from each other, as in FrVales and representadas2, so the pairs are written out.
    const QList<QPair<QString, QString>> panels = {{"FrClientes", "Clientes1"},
                                                   {"FrVendedores", "Vendedores1"},
                                                   {"FrTransportadoras", "Transportadoras1"},
                                                   {"FrRepresentadas", "Fornecedores1"},
                                                   {"FrProdutos", "Produtos1"},
                                                   {"FrCategorias", "Categorias1"},
                                                   {"FrPedidos", "Pedidos1"},
                                                   {"FrAdiantamentos", "Vendedores2"},
                                                   {"FrVales", "representadas2"},
                                                   {"fragenda", "Agenda1"}};
    for (const auto& [panel, entry] : panels) QTest::newRow(qPrintable(panel)) << panel << entry;
  }
  void everyPanelFits() {
    QFETCH(QString, panel);
    QFETCH(QString, entry);
    TFPrincipal* main = station_->app().principal();
    main->findChild<QAction*>(entry)->trigger();
    QWidget* shown = main->findChild<QWidget*>(panel);
    // No events are processed between the trigger and this check, so the action has to show its
    // panel before it returns.
    QVERIFY(shown && shown->isVisible());
    const QSize given = main->size();
    QVERIFY2(fits(given), qPrintable(sizeText(given)));
    QStringList cut = cutControls(main) + cutValues(main);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
    main->resize(1, 1);
    QCoreApplication::processEvents();
    QVERIFY2(fits(main->size()), qPrintable(sizeText(main->size())));
    cut = cutControls(main) + cutValues(main);
    // The main window is shared with later rows and tests, so it gets its size back before the
    // check that may return.
    main->resize(given);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
  }

  // The orders list's client code filter shows the longest code whole, at the main window's
  // given size and at its smallest, its list filled or not.
  void orderFilterShowsTheWholeCode() {
    // The seller goes in first because the client's insert reads the highest seller code from that
    // table. The client's code is the largest a signed 32-bit integer holds, ten digits long.
    station_->run("insert into vendedores (nome, comissao) values ('VENDEDOR', 5)");
    station_->run(
        "insert into clientes (cod_cliente, nome, cod_vendedor, tipo) "
        "select 2147483647, 'CLIENTE DO MAIOR CODIGO', max(cod_vendedor), 'A' "
        "from vendedores");
    station_->app().clientes()->Abre_Clientes();
    TFPrincipal* main = station_->app().principal();
    main->findChild<QAction*>("Pedidos1")->trigger();
    auto* code = main->findChild<LookupChooser*>("EdCod_Cliente");
    QVERIFY(code && code->isVisible());
    const QSize given = main->size();
    // Runs on leaving the slot, a failed check included, so the filter and the main window do not
    // stay changed for later tests.
    auto restore = qScopeGuard([&] {
      code->setKey(-1);
      main->resize(given);
    });
    // Four cases are measured: empty at the given size, empty at the smallest, then the same two
    // with the longest code chosen. The filter stays filled afterwards, which the last comparison
    // relies on.
    for (const bool filled : {false, true}) {
      if (filled) code->setKey(2147483647);
      for (const bool smallest : {false, true}) {
        main->resize(smallest ? QSize(1, 1) : given);
        QCoreApplication::processEvents();
        QStyleOptionComboBox option;
        option.initFrom(code);
        option.editable = false;
        // Asks the style for the part of the box left for text, without the arrow and frame. The
        // box's whole width would pass codes that the arrow covers.
        const QRect field = code->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, code);
        QVERIFY2(code->fontMetrics().horizontalAdvance("2147483647") <= field.width(),
                 qPrintable(QStringLiteral("%1 px").arg(field.width())));
      }
    }
    QCOMPARE(code->currentText(), QString("2147483647"));
  }

  // Fields that scroll: each one Tab reaches shows whole while it is typed in.
  void everyFieldReachedShows_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("TFCad_Clientes") << "TFCad_Clientes";
  }
  void everyFieldReachedShows() {
    QFETCH(QString, name);
    AppObjects& app = station_->app();
    std::unique_ptr<QWidget> window(windows().at(name)(app, app.principal()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window->findChild<QScrollArea*>());
    QSet<QWidget*> reached;
    // Tab goes round the window and starts again, so focus alone would not end the loop; 60 steps
    // do.
    for (int step = 0; step < 60 && QApplication::focusWidget(); ++step) {
      QWidget* field = QApplication::focusWidget();
      reached.insert(field);
      const auto* area = window->findChild<QScrollArea*>();
      if (area->isAncestorOf(field)) {
        // In the viewport's own coordinates, so a field scrolled out of view falls outside its
        // rectangle. mapTo needs the viewport to be a parent of the field, hence the test before
        // it; fields outside the scroll area count as reached but are not measured.
        const QRect shown(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
        QVERIFY2(area->viewport()->rect().contains(shown), qPrintable(field->objectName()));
      }
      QTest::keyClick(field, Qt::Key_Tab);
    }
    // Guards against an empty pass: had the focus been lost after a few steps, the loop would have
    // ended with no failure.
    QVERIFY(reached.contains(window->findChild<QWidget*>("EdObs")));
  }

 private:
  std::unique_ptr<TestStation> station_;
};

// The offscreen platform shows one screen of the notebook's size.
int main(int argc, char** argv) {
  // Declared before the application so that it is destroyed after it, and the screen file stays on
  // disk for as long as the application lives.
  QTemporaryDir dir;
  // Other platforms keep their real screen, and there initTestCase fails unless it happens to be
  // 1366x768.
  if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen"))) {
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(QStringLiteral(R"({"screens": [{"name": "notebook", "x": 0, "y": 0, "width": %1,
                                 "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(kScreen.width())
                   .arg(kScreen.height())
                   .toUtf8());
    file.close();
    // Qt reads this variable while the application object is being built, so the file has to be
    // written and closed, and the variable set, before that.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  }
  // The program's own application object, which places the dialogs as they open.
  OrdaloApplication app(argc, argv);
  TstWindowFit test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_window_fit.moc"
