// The main window by keys alone, with real key events on the real window: Enter on a panel's
// focused button, the Alt accelerators that several controls share, and where the focus is
// after a panel shows or a form it opened closes.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>
#include <functional>
#include <memory>

#include "app/TFPrincipal.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "support/TestStation.h"
#include "ui/KeyboardRules.h"
#include "ui/ListGrid.h"
#include "ui/ListPanel.h"

using namespace testsupport;

namespace {

// Run in this order by init. The client row names seller 1, so the seller's insert must stay ahead
// of it.
const char* kSeed[] = {
    "insert into vendedores (nome) values ('VENDEDOR UM')",
    "insert into representadas (nome) values ('ALFA')",
    "insert into transportadoras (nome) values ('TRANSPORTES')",
    "insert into categorias (nome) values ('FERRAGENS')",
    "insert into clientes (cod_cliente, nome, tipo, cod_vendedor, status) values (1, 'ATACADO "
    "LTDA', 'A', 1, 'ATIVO')",
};

// Runs `press`; the class of the modal window it opened (closed again at once), else "".
QString modalOpenedBy(const std::function<void()>& press) {
  // A modal form runs its own event loop inside `press`, so nothing after that call runs until the
  // form closes. The zero timer is therefore started first: it fires inside that inner loop, notes
  // the class name and closes the form, which lets `press` return.
  QString opened;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // The timer fires once only, so if no modal window is up at that moment the result stays
    // empty.
    if (!modal) return;
    opened = modal->metaObject()->className();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  });
  timer.start(0);
  press();
  // If `press` returned without running an event loop, the timer is still pending; stopped here,
  // it can't fire at a window that opens later.
  timer.stop();
  return opened;
}

// Names of the buttons of `window` clicked from now on.
std::shared_ptr<QStringList> recordClicks(QWidget* window) {
  // The list is shared because the connections outlive this function: each lambda holds its own
  // reference, so a click after the caller has let go still writes to valid memory.
  auto clicked = std::make_shared<QStringList>();
  // The search goes through the whole window, hidden panels and toolbar included, so a wrong
  // control that acts shows up too. Buttons created after this call are not recorded.
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [clicked, button] { *clicked << button->objectName(); });
  return clicked;
}

// Title of the menu that is open now, with its ampersand ("&Consulta"), or an empty string when
// none is.
QString openMenuTitle(QMainWindow* window) {
  QMenuBar* bar = window->menuBar();
  for (QAction* title : bar->actions())
    if (title->menu() && title->menu()->isVisible()) return title->text();
  return {};
}

// Sends Alt and a capital letter to whatever has the focus, as a keyboard would. The letter
// becomes a key by its distance from 'A': 'C' is 2 further, so Key_A + 2 is Key_C. A failed check
// here marks the test failed but returns from this helper only; the caller goes on.
void pressAlt(char letter) {
  QWidget* to = QApplication::focusWidget();
  QVERIFY(to);
  QTest::keyClick(to, Qt::Key(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
}

}  // namespace

// Qt Test runs init and cleanup around every data row, so each row gets a new station and main
// window, and no focus, open menu or panel carries over from the row before.
class TstKeyboardPaths : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;
  // Set by init and valid only until cleanup; not deleted through this pointer.
  TFPrincipal* w_ = nullptr;

  // Shows the panel the way its menu entry does and puts the focus on `focus` in it (its
  // grid when empty).
  ListPanel* showPanel(const QString& slot, const QString& focus = {}) {
    // The handler names don't always resemble the panel's: FrVales is shown by
    // representadas2Click, for instance. A slot missing from this table yields a null member
    // pointer, which must not be called, so a new panel needs its entry here before a test uses
    // it.
    const QHash<QString, void (TFPrincipal::*)()> entries = {
        {"FrClientes", &TFPrincipal::Clientes1Click},
        {"FrVendedores", &TFPrincipal::Vendedores1Click},
        {"FrTransportadoras", &TFPrincipal::Transportadoras1Click},
        {"FrRepresentadas", &TFPrincipal::Fornecedores1Click},
        {"FrProdutos", &TFPrincipal::Produtos1Click},
        {"FrCategorias", &TFPrincipal::Categorias1Click},
        {"FrPedidos", &TFPrincipal::Pedidos1Click},
        {"FrAdiantamentos", &TFPrincipal::Vendedores2Click},
        {"FrVales", &TFPrincipal::representadas2Click},
        {"fragenda", &TFPrincipal::btagendaClick},
    };
    (w_->*entries.value(slot))();
    ListPanel* panel = w_->panel(slot);
    // A name that isn't found in the panel leaves the focus as it was, so a caller that depends on
    // the focus checks it afterwards.
    QWidget* target = focus.isEmpty() ? panel->grid() : panel->findChild<QWidget*>(focus);
    if (target) target->setFocus();
    return panel;
  }

 private slots:
  void init() {
    station_ = std::make_unique<TestStation>();
    // The rows go in before the registers are opened below, and the window is shown last.
    for (const char* sql : kSeed) station_->run(sql);
    AppObjects& app = station_->app();
    app.vendedores()->Abre_Vendedores();
    app.representadas()->Abre_Representadas();
    app.transportadoras()->Abre_Transportadoras();
    app.categorias()->Abre_Categorias();
    app.clientes()->Abre_Clientes();
    w_ = app.principal();
    w_->show();
    w_->activateWindow();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // tests can't start before this holds.
    QVERIFY(QTest::qWaitForWindowActive(w_));
  }
  void cleanup() {
    // A check that fails halfway leaves its menu open; it is closed while the window it belongs to
    // still exists.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    w_ = nullptr;
    station_.reset();
  }

  void enterPressesTheFocusedButton_data();
  void enterPressesTheFocusedButton();
  void sharedAcceleratorsAct_data();
  void sharedAcceleratorsAct();
  void everyClashHasOneWinner();
  void panelShownTakesTheFocus_data();
  void panelShownTakesTheFocus();
  void closedFormGivesTheFocusBack_data();
  void closedFormGivesTheFocusBack();
};

void TstKeyboardPaths::enterPressesTheFocusedButton_data() {
  QTest::addColumn<QString>("slot");
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("opens");
  // Columns are typed: the value streamed in must have the type given to addColumn and later to
  // QFETCH, hence the QString conversions.
  const auto row = [](const char* name, const char* slot, const char* button, const char* opens) {
    QTest::newRow(name) << QString(slot) << QString(button) << QString(opens);
  };
  row("orders, new order", "FrPedidos", "BtInserir", "TFCad_Pedidos");
  row("clients, new client", "FrClientes", "BtInserir", "TFCad_Clientes");
  row("clients, purchase history", "FrClientes", "BtHistorico", "TFImp_Historico");
  row("sellers", "FrVendedores", "BtInserir", "TFCad_Vendedores");
  row("carriers", "FrTransportadoras", "BtInserir", "TFCad_Transportadoras");
  row("companies", "FrRepresentadas", "BtInserir", "TFCad_Representadas");
  row("products", "FrProdutos", "BtInserir", "TFCad_Produtos");
  row("categories", "FrCategorias", "BtInserir", "TFCad_Categorias");
  row("advances to sellers", "FrAdiantamentos", "BtInserir", "TFCad_Adiantamentos");
  row("advances of companies", "FrVales", "BtInserir", "TFCad_Vales");
  row("agenda, new appointment", "fragenda", "BtInserir", "TFCad_Compromissos");
  row("agenda, hours", "fragenda", "BtConfig", "TFOpcoes_Agenda");
}

// Enter on a panel's focused button presses it, as it does in a dialog.
void TstKeyboardPaths::enterPressesTheFocusedButton() {
  QFETCH(QString, slot);
  QFETCH(QString, button);
  QFETCH(QString, opens);
  ListPanel* panel = showPanel(slot, button);
  auto* focused = panel->findChild<QAbstractButton*>(button);
  QVERIFY(focused);
  // Checked before any key is sent, so that a button that can't take the focus fails here and not
  // as a form that didn't open.
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(focused));
  QCOMPARE(modalOpenedBy([&] { QTest::keyClick(focused, Qt::Key_Return); }), opens);
  // The keypad's Enter is a different key code from Return and carries its own modifier, so it is
  // tried separately. The first form is already closed by now.
  QCOMPARE(modalOpenedBy([&] { QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier); }),
           opens);
}

void TstKeyboardPaths::sharedAcceleratorsAct_data() {
  QTest::addColumn<QString>("slot");
  QTest::addColumn<QString>("focus");  // empty: the grid
  QTest::addColumn<char>("letter");
  QTest::addColumn<QString>("acts");  // a menu title, or the button pressed
  const auto row = [](const char* name, const char* slot, const char* focus, char letter,
                      const char* acts) {
    // The letter goes in as a plain char, to match its column.
    QTest::newRow(name) << QString(slot) << QString(focus) << letter << QString(acts);
  };
  row("orders: the menu over \"&Comissões Vend.\"", "FrPedidos", "", 'C', "menu &Consulta");
  row("orders: \"&Inserir\" before \"&Imprimir\"", "FrPedidos", "", 'I', "BtInserir");
  // Same panel and letter as the row above, but the focused button wins over the one that wins
  // from the grid.
  row("orders: \"&Imprimir\" while it has the focus", "FrPedidos", "BtImprimir", 'I', "BtImprimir");
  row("orders: \"&Excluir\" before \"&Excluir Grupo\"", "FrPedidos", "", 'E', "BtExcluir");
  row("clients: the menu over \"Etiquetas &Comp.\"", "FrClientes", "", 'C', "menu &Consulta");
  // The focus doesn't help a button against a menu title: the menu opens even here.
  row("clients: the menu even from \"Etiquetas &Comp.\"", "FrClientes", "BtEtiquetas_Comp", 'C',
      "menu &Consulta");
  row("agenda: the menu over \"&Config. Horário\"", "fragenda", "", 'C', "menu &Consulta");
  row("agenda: \"&Inserir\" before \"&Imprimir\"", "fragenda", "", 'I', "BtInserir");
  row("companies: \"&Alterar\" before \"&Atual. Comissões\"", "FrRepresentadas", "", 'A',
      "BtAlterar");
  row("a menu no button shares", "FrPedidos", "", 'U', "menu &Utilitários");
}

// An accelerator that several controls share acts at the first press, on one control only.
void TstKeyboardPaths::sharedAcceleratorsAct() {
  QFETCH(QString, slot);
  QFETCH(QString, focus);
  QFETCH(char, letter);
  QFETCH(QString, acts);
  showPanel(slot, focus);
  // Connected after the panel is shown, so only clicks caused by the accelerator count.
  const auto clicked = recordClicks(w_);
  QWidget* before = QApplication::focusWidget();
  // A menu is a popup and not a modal window, so the timer leaves it open for the checks below.
  modalOpenedBy([&] { pressAlt(letter); });  // a form the button opens is closed again
  if (acts.startsWith("menu ")) {
    // mid(5) drops the "menu " prefix: "menu &Consulta" leaves "&Consulta".
    QTRY_COMPARE(openMenuTitle(w_), acts.mid(5));
    QCOMPARE(*clicked, QStringList());
    // Its first entry is the one Enter takes.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction(), menu->actions().first());
    // Escape closes the menu, and a second one leaves the menu bar.
    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w_->menuBar()));
    QTest::keyClick(w_->menuBar(), Qt::Key_Escape);
  } else {
    // The whole list is compared, so a second button acting, or the same one clicked twice, fails
    // as well.
    QCOMPARE(*clicked, QStringList{acts});
  }
  // Pressed, not merely focused: the focus is where it was.
  if (acts != "BtImprimir") QCOMPARE(QApplication::focusWidget(), before);
}

// Every letter that two controls of a panel share, and the one it acts on with the focus in
// the grid: the list a new button must be added to, so that no clash goes unnoticed.
void TstKeyboardPaths::everyClashHasOneWinner() {
  // The expected list below follows this order, then the letters from A to Z.
  const QStringList panels = {"FrClientes", "FrVendedores", "FrTransportadoras", "FrRepresentadas",
                              "FrProdutos", "FrCategorias", "FrPedidos",         "FrAdiantamentos",
                              "FrVales",    "fragenda"};
  QStringList clashes;
  for (const QString& slot : panels) {
    ListPanel* panel = showPanel(slot);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const QKeySequence key(Qt::ALT | Qt::Key(Qt::Key_A + (letter - 'A')));
      // No key is sent here: the rules are asked directly which menu titles and controls answer to
      // the letter.
      const QList<AcceleratorTarget> targets = acceleratorTargets(w_, key);
      if (targets.size() < 2) continue;
      QStringList names;
      for (const AcceleratorTarget& t : targets)
        names << (t.isMenuTitle() ? t.title->text() : t.widget->objectName());
      const AcceleratorTarget winner = resolveAccelerator(w_, key, panel->grid());
      // Must come before the text is built, which reads the winner's title or widget.
      QVERIFY(targets.contains(winner));
      clashes << QString("%1 Alt+%2: %3 -> %4")
                     .arg(
                         slot, QString(letter), names.join(' '),
                         winner.isMenuTitle() ? winner.title->text() : winner.widget->objectName());
    }
  }
  // In each entry the names stand in the order acceleratorTargets returns them, so a change in
  // that order fails the test too, even when the winner stays the same.
  const QStringList expected = {
      "FrClientes Alt+C: &Consulta BtEtiquetas_Comp -> &Consulta",
      "FrRepresentadas Alt+A: BtAlterar BtAtual_Comissoes -> BtAlterar",
      "FrPedidos Alt+C: &Consulta BtComissoes_Vend -> &Consulta",
      "FrPedidos Alt+E: BtExcluir BtExcluir_Grupo -> BtExcluir",
      "FrPedidos Alt+I: BtInserir BtImprimir -> BtInserir",
      "FrPedidos Alt+T: BtTotal_Comissoes BtTotal_Com_Det -> BtTotal_Comissoes",
      "fragenda Alt+C: &Consulta BtConfig -> &Consulta",
      "fragenda Alt+I: BtInserir BtImprimir -> BtInserir",
  };
  QCOMPARE(clashes, expected);
}

void TstKeyboardPaths::panelShownTakesTheFocus_data() {
  QTest::addColumn<QStringList>("keys");  // after Alt+C; or a toolbar button
  QTest::addColumn<QString>("slot");
  QTest::newRow("clients by the menu") << QStringList{"c"} << "FrClientes";
  QTest::newRow("sellers by the menu") << QStringList{"v"} << "FrVendedores";
  QTest::newRow("categories by the menu") << QStringList{"g"} << "FrCategorias";
  QTest::newRow("advances by the submenu") << QStringList{"i", "Return"} << "FrAdiantamentos";
  // "i" opens the submenu, Down moves from its first entry to the second, and Return takes it; the
  // row above takes the first.
  QTest::newRow("advances of companies by the submenu")
      << QStringList{"i", "Down", "Return"} << "FrVales";
  // "c" shows the clients, then Alt+C opens the menu again from that panel and "d" picks the
  // orders.
  QTest::newRow("orders by the menu, from clients")
      << QStringList{"c", "Alt+C", "d"} << "FrPedidos";
  QTest::newRow("agenda by the toolbar") << QStringList{"BtAgenda"} << "fragenda";
  QTest::newRow("products by the toolbar") << QStringList{"BtProdutos"} << "FrProdutos";
}

// A panel shown from the menu (by its keys) or the toolbar takes the focus in its grid; the
// toolbar never holds it.
void TstKeyboardPaths::panelShownTakesTheFocus() {
  QFETCH(QStringList, keys);
  QFETCH(QString, slot);
  for (QToolButton* button : w_->findChildren<QToolButton*>())
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
  // The first key decides the route: a name starting with "Bt" is a toolbar button to click,
  // anything else is typed into the menu.
  if (keys.first().startsWith("Bt")) {
    QTest::mouseClick(w_->findChild<QToolButton*>(keys.first()), Qt::LeftButton);
  } else {
    pressAlt('C');
    for (const QString& key : keys) {
      if (key == "Alt+C") {
        pressAlt('C');
        continue;
      }
      // Looked up again for each key, because an opened submenu becomes the active popup and must
      // get the next one.
      QWidget* menu = QApplication::activePopupWidget();
      QVERIFY2(menu, qPrintable(key));
      if (key == "Return")
        QTest::keyClick(menu, Qt::Key_Return);
      else if (key == "Down")
        QTest::keyClick(menu, Qt::Key_Down);
      else
        QTest::keyClick(menu, key.at(0).toLatin1());
    }
  }
  ListPanel* panel = w_->panel(slot);
  // Polled, since the panel and its focus may only settle once the event loop has run.
  QTRY_VERIFY(panel->isVisible());
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(panel->grid()));
}

void TstKeyboardPaths::closedFormGivesTheFocusBack_data() {
  QTest::addColumn<QString>("slot");
  QTest::addColumn<char>("letter");
  QTest::addColumn<QString>("opens");
  const auto row = [](const char* name, const char* slot, char letter, const char* opens) {
    QTest::newRow(name) << QString(slot) << letter << QString(opens);
  };
  row("a client", "FrClientes", 'I', "TFCad_Clientes");
  row("an order", "FrPedidos", 'I', "TFCad_Pedidos");
  row("an appointment", "fragenda", 'I', "TFCad_Compromissos");
  row("an advance", "FrAdiantamentos", 'I', "TFCad_Adiantamentos");
  row("a product", "FrProdutos", 'I', "TFCad_Produtos");
}

// A form opened by its accelerator from a panel's grid and closed: the grid has the keys again.
void TstKeyboardPaths::closedFormGivesTheFocusBack() {
  QFETCH(QString, slot);
  QFETCH(char, letter);
  QFETCH(QString, opens);
  ListPanel* panel = showPanel(slot);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(panel->grid()));
  QCOMPARE(modalOpenedBy([&] { pressAlt(letter); }), opens);
  // The window system may hand activation back a little after the form closes, so this waits; the
  // focus is checked only once the main window is active.
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w_));
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(panel->grid()));
}

// Supplies main() with a QApplication, which widgets need. The include below brings in the moc
// output for the Q_OBJECT class defined in this source file.
QTEST_MAIN(TstKeyboardPaths)
#include "tst_keyboard_paths.moc"
