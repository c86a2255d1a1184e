// The windows "Gráficos" and "Clientes sem compra" on a started station, driven as a user
// would: opened from the main window, used by keys alone, their charts and figures saved to
// real files and read back, the register's actions taken from the list.
#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/TFPrincipal.h"
#include "charts/TFClientes_Sem_Compra.h"
#include "charts/TFGraficos.h"
#include "labels/TFconfig_imp_etiquetas.h"
#include "print/PageModel.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Clientes.h"
#include "reports/TFImp_Historico.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/TestStation.h"
#include "ui/DateField.h"
#include "ui/KeyboardRules.h"
#include "ui/LookupChooser.h"
#include "ui/NumberField.h"

using namespace testsupport;

namespace {

// Today is 20/01/2027. ACME's name holds the CSV separator. Series 4 runs from December to
// March; BETA last bought 70 days ago, GAMA 30 days ago, ALFA this month.
const char* const kSeed[] = {
    "insert into vendedores (cod_vendedor, nome) values (1, 'ANA VENDAS')",
    "insert into vendedores (cod_vendedor, nome) values (2, 'BRUNO VENDAS')",
    "insert into representadas (cod_representada, nome) values (1, 'ACME; FILIAL')",
    "insert into representadas (cod_representada, nome) values (2, 'BRAVO')",
    "insert into transportadoras (cod_transportadora, nome) values (1, 'TRANS RAPIDO')",
    "insert into produtos (cod_produto, cod_representada, codigo, descricao) values (1, 1, 'A-1', "
    "'MARTELO')",
    "insert into clientes (cod_cliente, nome, cod_vendedor, tipo, status, endereco, cidade, "
    "estado) values (1, 'ALFA COMERCIO', 1, 'V', 'ATIVO', 'RUA UM, 1', 'CANOAS', 'RS')",
    "insert into clientes (cod_cliente, nome, cod_vendedor, tipo, status, endereco, cidade, "
    "estado) values (2, 'BETA MERCADO', 2, 'V', 'ATIVO', 'RUA DOIS, 2', 'ESTEIO', 'RS')",
    "insert into clientes (cod_cliente, nome, cod_vendedor, tipo, status, endereco, cidade, "
    "estado) values (3, 'GAMA LOJAS', 1, 'V', 'ATIVO', 'RUA TRES, 3', 'SAPUCAIA', 'RS')",
};

const QDate kToday(2027, 1, 20);

// The CSV file's rows, each split in its fields; quoted fields unquoted.
QList<QStringList> readCsv(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  if (!bytes.startsWith("\xEF\xBB\xBF")) return {};
  const QString text = QString::fromUtf8(bytes.mid(3));
  QList<QStringList> rows;
  for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
      const QChar c = line[i];
      if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = !quoted;
      } else if (c == ';' && !quoted) {
        fields << field;
        field.clear();
      } else {
        field += c;
      }
    }
    rows << (fields << field);
  }
  return rows;
}

}  // namespace

class TstChartsWindows : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> st_;
  QTemporaryDir files_;

  void order(int code, const QString& date, int client, int company, int seller, double price,
             double commission, int group = -1, int position = 0) {
    st_->run(QString("insert into pedidos (cod_pedido, micro, data, cod_cliente, "
                     "cod_representada, cod_transportadora, cod_vendedor, ordem, num_grupo, "
                     "num_pedido_grupo, exportado, faturamento) values (%1, '1', '%2', %3, %4, "
                     "1, %5, 'OC', %6, %7, 'S', 'N')")
                 .arg(code)
                 .arg(date)
                 .arg(client)
                 .arg(company)
                 .arg(seller)
                 .arg(group)
                 .arg(position));
    st_->run(QString("insert into items_pedidos (cod_pedido, micro, cod_produto, quantidade, "
                     "preco, embalagem, comissao, comissao_vendedor, desconto, desconto2, "
                     "desconto3, desconto4, desconto5, ipi) values (%1, '1', 1, 1, %2, 1, %3, 1, "
                     "0, 0, 0, 0, 0, 0)")
                 .arg(code)
                 .arg(price)
                 .arg(commission));
  }

  TFPrincipal* principal() { return st_->app().principal(); }

  // The window, opened as the menu opens it but without waiting in exec.
  template <typename Window>
  std::unique_ptr<Window> opened() {
    auto window = std::make_unique<Window>(st_->app().orderContext(), principal());
    window->setToday(kToday);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return {};
    return window;
  }

 private slots:
  void initTestCase() {
    st_ = std::make_unique<TestStation>();
    for (const char* sql : kSeed) st_->run(sql);
    // A year ago (outside the default period), then within it.
    order(1, "2026-01-31", 1, 1, 1, 5000, 10);
    order(2, "2026-02-01", 1, 1, 1, 1234.5, 10);
    order(3, "2026-11-11", 2, 2, 2, 100, 5);
    order(4, "2026-12-20", 3, 2, 1, 200, 5, 4, 0);
    order(5, "2027-01-20", 3, 2, 1, 200, 5, 4, 1);
    order(6, "2027-02-20", 3, 2, 1, 200, 5, 4, 2);
    order(7, "2027-03-20", 3, 2, 1, 200, 5, 4, 3);
    order(8, "2027-01-05", 1, 1, 2, 10, 10);
    AppObjects& app = st_->app();
    app.clientes()->Abre_Clientes();
    app.vendedores()->Abre_Vendedores();
    app.representadas()->Abre_Representadas();
    principal()->show();
    QVERIFY(QTest::qWaitForWindowExposed(principal()));
    QVERIFY(files_.isValid());
  }
  void cleanupTestCase() { st_.reset(); }
  void init() { st_->dialogs.clear(); }

  // The menu entries and the toolbar button open their windows, modal, with their titles.
  void openedFromTheMainWindow_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::newRow("menu Gráficos") << "Graficos1"
                                   << "TFGraficos"
                                   << "Gráficos";
    QTest::newRow("toolbar Gráficos") << "BtGraficos"
                                      << "TFGraficos"
                                      << "Gráficos";
    QTest::newRow("menu Clientes sem compra") << "ClientesSemCompra1"
                                              << "TFClientes_Sem_Compra"
                                              << "Clientes sem compra";
  }
  void openedFromTheMainWindow() {
    QFETCH(QString, control);
    QFETCH(QString, window);
    QFETCH(QString, title);
    QString shown, shownTitle;
    const bool ran = whileModal<QDialog>(
        [&] {
          if (auto* action = principal()->findChild<QAction*>(control))
            action->trigger();
          else
            click(principal(), control);
        },
        [&](QDialog* dialog) {
          shown = dialog->metaObject()->className();
          shownTitle = dialog->windowTitle();
        });
    QVERIFY(ran);
    QCOMPARE(shown, window);
    QCOMPARE(shownTitle, title);
    auto* button = principal()->findChild<QToolButton*>("BtGraficos");
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QString("Gráficos de vendas e comissões"));
  }

  // Opened, it shows the last twelve months to the end of this month: each month a column,
  // the series' months to come after them as expected, in the program's month names.
  void defaultPeriod() {
    auto w = opened<TFGraficos>();
    QVERIFY(w);
    QCOMPARE(child<DateField>(w.get(), "EdData1")->text(), QString("01/02/2026"));
    QCOMPARE(child<DateField>(w.get(), "EdData2")->text(), QString("31/01/2027"));
    const charts::FigureTable& sales = w->table(TFGraficos::Vendas);
    QCOMPARE(sales.rowNames.size(), 12);
    QCOMPARE(sales.rowNames.first(), QString("fev/2026"));
    QCOMPARE(sales.rowNames.last(), QString("jan/2027"));
    QCOMPARE(sales.header, (QStringList{"ACME; FILIAL", "BRAVO", "Total"}));
    QCOMPARE(sales.cells.first(), (QVector<double>{1234.5, 0, 1234.5}));
    const charts::FigureTable& commissions = w->table(TFGraficos::Comissoes);
    QCOMPARE(commissions.rowNames.size(), 14);
    QCOMPARE(commissions.rowNames.mid(11), (QStringList{"jan/2027", "fev/2027", "mar/2027"}));
    QCOMPARE(commissions.expected.mid(11), (QVector<bool>{false, true, true}));
    QCOMPARE(commissions.cells[12], (QVector<double>{0, 10, 10}));
    // The chart's month axis reads the same, the months to come marked.
    auto* view = child<QChartView>(w.get(), "GrComissoes");
    const auto axes = view->chart()->axes(Qt::Horizontal);
    QCOMPARE(axes.size(), 1);
    const QStringList months = static_cast<QBarCategoryAxis*>(axes.first())->categories();
    QCOMPARE(months.mid(11),
             (QStringList{"jan/2027", "fev/2027 (previsto)", "mar/2027 (previsto)"}));
    QVERIFY(view->chart()->localizeNumbers());
    QCOMPARE(view->chart()->locale().decimalPoint(), QString(","));
    const charts::FigureTable& clients = w->table(TFGraficos::Clientes);
    QCOMPARE(clients.rowNames, (QStringList{"ALFA COMERCIO", "GAMA LOJAS", "BETA MERCADO"}));
  }

  // The window used by keys alone: Enter moves on field by field, Alt+A draws again what the
  // fields say, Escape closes.
  void keyboardAlone() {
    auto w = opened<TFGraficos>();
    QVERIFY(w);
    auto* from = child<DateField>(w.get(), "EdData1");
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(from));
    const QStringList path = {"EdData2", "EdRepresentada", "EdVendedor", "EdCliente"};
    for (const QString& next : path) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    child<LookupChooser>(w.get(), "EdCliente")->setKey(2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(w->table(TFGraficos::Clientes).rowNames, QStringList{"BETA MERCADO"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
  }

  // No Alt letter of either window is shared by two of its controls.
  void acceleratorsApart_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("Gráficos") << "TFGraficos";
    QTest::newRow("Clientes sem compra") << "TFClientes_Sem_Compra";
  }
  void acceleratorsApart() {
    QFETCH(QString, window);
    std::unique_ptr<QDialog> w;
    if (window == "TFGraficos")
      w = opened<TFGraficos>();
    else
      w = opened<TFClientes_Sem_Compra>();
    QVERIFY(w);
    int letters = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const QKeySequence key(Qt::ALT | Qt::Key(Qt::Key_A + (letter - 'A')));
      const QList<AcceleratorTarget> targets = acceleratorTargets(w.get(), key);
      QVERIFY2(targets.size() <= 1, qPrintable(QString("Alt+%1").arg(letter)));
      letters += int(targets.size());
    }
    QVERIFY(letters >= 8);
  }

  // A period half typed or turned round is refused with a word, and nothing is redrawn.
  void badPeriodRefused_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank") << ""
                           << "31/01/2027"
                           << "Você deve informar uma data válida.";
    QTest::newRow("no such day") << "30/02/2026"
                                 << "31/01/2027"
                                 << "Você deve informar uma data válida.";
    QTest::newRow("turned round") << "01/02/2027"
                                  << "31/01/2027"
                                  << "A data inicial deve ser anterior ou igual à data final.";
  }
  void badPeriodRefused() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    auto w = opened<TFGraficos>();
    QVERIFY(w);
    const QStringList before = w->table(TFGraficos::Vendas).rowNames;
    st_->dialogs.clear();
    child<DateField>(w.get(), "EdData1")->setText(from);
    child<DateField>(w.get(), "EdData2")->setText(to);
    click(w.get(), "BtAtualizar");
    QCOMPARE(st_->dialogs.texts(), QStringList{message});
    QCOMPARE(w->table(TFGraficos::Vendas).rowNames, before);
  }

  // Each chart's figures saved as CSV read back as the chart's table: the header, the names
  // (quoted where they hold the separator) and every value with a decimal comma.
  void csvReadBack_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("first");
    QTest::newRow("sales") << int(TFGraficos::Vendas) << "Mês";
    QTest::newRow("commissions") << int(TFGraficos::Comissoes) << "Mês";
    QTest::newRow("clients") << int(TFGraficos::Clientes) << "Cliente";
  }
  void csvReadBack() {
    QFETCH(int, tab);
    QFETCH(QString, first);
    auto w = opened<TFGraficos>();
    QVERIFY(w);
    child<QTabWidget>(w.get(), "TcGraficos")->setCurrentIndex(tab);
    const QString path = files_.filePath(QString("dados%1.csv").arg(tab));
    st_->dialogs.answers << path;
    click(w.get(), "BtSalvar_Dados");
    QVERIFY(st_->dialogs.shown.isEmpty());
    const QList<QStringList> rows = readCsv(path);
    const charts::FigureTable& table = w->table(TFGraficos::Chart(tab));
    QCOMPARE(rows.size(), table.rowNames.size() + 1);
    const bool marked = tab == TFGraficos::Comissoes;
    QCOMPARE(rows[0], QStringList{first} + table.header +
                          (marked ? QStringList{"Situação"} : QStringList{}));
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    for (int r = 0; r < table.rowNames.size(); ++r) {
      const QStringList& fields = rows[r + 1];
      QCOMPARE(fields[0], table.rowNames[r]);
      for (int c = 0; c < table.cells[r].size(); ++c) {
        bool ok = false;
        const double read = brazil.toDouble(fields[c + 1], &ok);
        QVERIFY2(ok && !fields[c + 1].contains('.'), qPrintable(fields[c + 1]));
        QCOMPARE(qRound64(read * 100), qRound64(table.cells[r][c] * 100));
      }
      if (marked)
        QCOMPARE(fields.last(), table.expected[r] ? QString("Previsto") : QString("Realizado"));
    }
    if (tab == TFGraficos::Vendas)
      QCOMPARE(rows[1].mid(1), (QStringList{"1234,50", "0,00", "1234,50"}));
  }

  // The chart shown saved as a picture: PNG by default, PDF by its extension.
  void pictureSaved_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("png") << "vendas.png"
                         << "vendas.png" << QByteArray("\x89PNG");
    QTest::newRow("pdf") << "vendas.PDF"
                         << "vendas.PDF" << QByteArray("%PDF-");
    QTest::newRow("no extension") << "comissoes"
                                  << "comissoes.png" << QByteArray("\x89PNG");
  }
  void pictureSaved() {
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    auto w = opened<TFGraficos>();
    QVERIFY(w);
    st_->dialogs.answers << files_.filePath(name);
    click(w.get(), "BtSalvar_Grafico");
    QVERIFY(st_->dialogs.shown.isEmpty());
    QFile file(files_.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(start));
    if (start.startsWith("\x89PNG")) {
      const QImage image(files_.filePath(written));
      QVERIFY(image.width() >= 2 * child<QChartView>(w.get(), "GrVendas")->width());
    }
  }

  // A file that cannot be written is told, in Portuguese first; a cancelled dialog writes
  // nothing.
  void notSavedTold() {
    auto w = opened<TFGraficos>();
    QVERIFY(w);
    st_->dialogs.answers << files_.filePath("no/such/folder/dados.csv");
    click(w.get(), "BtSalvar_Dados");
    QCOMPARE(st_->dialogs.shown.size(), 1);
    QVERIFY(st_->dialogs.shown[0].text.startsWith("Não foi possível salvar o arquivo"));
    st_->dialogs.clear();
    st_->dialogs.answers << QString();
    click(w.get(), "BtSalvar_Grafico");
    QVERIFY(st_->dialogs.shown.isEmpty());
  }

  // The list at 60 days, longest ago first; more days leave out the nearer ones, and a
  // seller narrows it to that seller's orders.
  void lapsedList() {
    auto w = opened<TFClientes_Sem_Compra>();
    QVERIFY(w);
    auto* grid = child<QTableWidget>(w.get(), "GrClientes");
    auto rowText = [&](int r) {
      QStringList cells;
      for (int c = 0; c < grid->columnCount(); ++c) cells << grid->item(r, c)->text();
      return cells.join(" | ");
    };
    QCOMPARE(child<NumberField>(w.get(), "EdDias")->value(), 60.0);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(rowText(0), QString("2 | BETA MERCADO | 11/11/2026 | 100,00 | 70"));
    QCOMPARE(text(w.get(), "LbTotal"), QString("1 cliente"));
    // GAMA's series has orders still to come: not a client who stopped buying.
    auto* days = child<NumberField>(w.get(), "EdDias");
    days->setFocus();
    days->setText("10");
    QTest::keyClick(days, Qt::Key_T, Qt::AltModifier);
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(rowText(1), QString("1 | ALFA COMERCIO | 05/01/2027 | 10,00 | 15"));
    child<LookupChooser>(w.get(), "EdVendedor")->setKey(1);
    click(w.get(), "BtAtualizar");
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(rowText(0), QString("1 | ALFA COMERCIO | 01/02/2026 | 1.234,50 | 353"));
  }

  // The register's actions on the list: the listing and the labels print the clients listed
  // and no other, the history and the form open on the selected one.
  void lapsedActions() {
    auto w = opened<TFClientes_Sem_Compra>();
    QVERIFY(w);
    child<NumberField>(w.get(), "EdDias")->setText("10");
    click(w.get(), "BtAtualizar");
    auto* grid = child<QTableWidget>(w.get(), "GrClientes");
    QCOMPARE(grid->rowCount(), 2);
    for (const char* button : {"BtListagem", "BtEtiquetas"}) {
      const int before = st_->dialogs.previews;
      if (QString(button) == "BtListagem")
        click(w.get(), button);
      else  // the labels first ask where on the sheet to start
        QVERIFY(whileModal<TFconfig_imp_etiquetas>(
            [&] { click(w.get(), button); }, [](TFconfig_imp_etiquetas* ask) { ask->accept(); }));
      QCOMPARE(st_->dialogs.previews, before + 1);
      QStringList printed;
      for (const print::Page& page : st_->dialogs.lastPreview.pages) printed += page.texts();
      QVERIFY2(printed.filter("BETA MERCADO").size() == 1, button);
      QVERIFY2(printed.filter("ALFA COMERCIO").size() == 1, button);
      QVERIFY2(printed.filter("GAMA LOJAS").isEmpty(), button);
    }
    grid->selectRow(1);
    QString name;
    QVERIFY(whileModal<TFCad_Clientes>([&] { click(w.get(), "BtAlterar"); },
                                       [&](TFCad_Clientes* form) { name = text(form, "EdNome"); }));
    QCOMPARE(name, QString("ALFA COMERCIO"));
    QString opened;
    QVERIFY(whileModal<TFImp_Historico>(
        [&] { click(w.get(), "BtHistorico"); },
        [&](TFImp_Historico* dialog) { opened = dialog->windowTitle(); }));
    QCOMPARE(opened, QString("Histórico de Compras"));
    // The clients panel's own list is left as it was.
    QVERIFY(st_->dialogs.shown.isEmpty());
  }
};

QTEST_MAIN(TstChartsWindows)
#include "tst_charts_windows.moc"
