// The export of a notebook's orders into the office database, through its window: what is
// copied, what is skipped, and that an order arrives whole or not at all.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/TFPrincipal.h"
#include "orders/TDmItems_Pedidos.h"
#include "orders/TDmPedidos.h"
#include "support/FormDriving.h"
#include "support/Seeds.h"
#include "support/TestStation.h"
#include "sync/TFExportar.h"

using namespace testsupport;

namespace {

const QString kHeaders =
    "select cod_pedido, micro, ordem, cod_cliente, cod_representada, cod_transportadora, "
    "cod_vendedor, condicao, comentario, faturamento, num_pedido_representada, num_grupo, "
    "num_pedido_grupo, data_fatura, data, exportado from pedidos order by micro, cod_pedido";
const QString kItems =
    "select cod_pedido, micro, cod_produto, preco, ipi, quantidade, desconto, desconto2, "
    "desconto3, desconto4, desconto5, comissao, comissao_vendedor, embalagem, unidade, modelo "
    "from items_pedidos order by micro, cod_pedido, cod_produto";

// Runs one export in a shown window, as the timer starts it, and returns the window's texts:
// title, count line.
QStringList exportOnce(TestStation& s) {
  TFExportar window(*s.app().pedidos());
  window.show();
  auto* ok = window.findChild<QPushButton*>("Btconfirma");
  if (!ok) return {};
  [&] { QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 20000); }();
  return {window.findChild<QLabel*>("LbTitle")->text(),
          window.findChild<QLabel*>("LbExportados")->text()};
}

// The office refuses the items of a product found in its table recusados, with the engine's
// message "produto recusado"; the refusal's cause goes by emptying that table.
void refuseProducts(const QString& office, const QStringList& products) {
  runSql(office, {"create exception produto_recusado 'produto recusado'",
                  "create table recusados (cod_produto integer)"});
  QStringList rows;
  for (const QString& product : products) rows << "insert into recusados values (" + product + ")";
  rows << "create trigger recusa_produto for items_pedidos before insert as begin "
          "if (exists(select 1 from recusados r where r.cod_produto = "
          "new.cod_produto)) then exception produto_recusado; end";
  runSql(office, rows);
}

QString withExportado(QString row, const QString& flag) {
  row.chop(1);
  return row + flag;
}

}  // namespace

class TstExport : public QObject {
  Q_OBJECT

 private slots:
  void nothingToExport() {
    TestStation s(StationOptions().withKind(StationKind::ServerConnected));
    runSql(s.notebook(), {orderInsert(1, "7", "null", "S")});
    QCOMPARE(exportOnce(s),
             QStringList({"0 Pedidos Exportados com Sucesso", "Pedidos Exportados: 0"}));
    QVERIFY(rowsOf(s.office(), kHeaders).isEmpty());
  }

  // Every header column and item column arrives; the flag reads 'S', the null billing date
  // stays null, the items take keys of the office's own; the notebook's orders stay as they
  // were. A second export copies nothing.
  void threeOrdersWithTheirItems() {
    TestStation s(StationOptions().withKind(StationKind::ServerConnected));
    runSql(s.office(), {orderInsert(50, "1"), itemInsert(50, "1", 9, 1, 1),
                        itemInsert(50, "1", 9, 1, 1), itemInsert(50, "1", 9, 1, 1)});
    runSql(s.notebook(), {orderInsert(1, "7"), orderInsert(2, "7", "'2014-04-01'"),
                          orderInsert(3, "7"), itemInsert(1, "7", 10, 12.5, 3),
                          itemInsert(1, "7", 11, 1234.56, 1), itemInsert(2, "7", 12, 9.9, 10)});
    const QStringList sourceHeaders = rowsOf(s.notebook(), kHeaders);
    const QStringList sourceItems = rowsOf(s.notebook(), kItems);

    QCOMPARE(exportOnce(s),
             QStringList({"3 Pedidos Exportados com Sucesso", "Pedidos Exportados: 3"}));
    QStringList expected{withExportado(rowsOf(s.office(), kHeaders).value(0), "N")};
    for (const QString& row : sourceHeaders) expected << withExportado(row, "S");
    QCOMPARE(rowsOf(s.office(), kHeaders), expected);
    QCOMPARE(rowsOf(s.office(),
                    "select data_fatura from pedidos where micro = '7' order by "
                    "cod_pedido"),
             QStringList({"<null>", "01/04/2014 00:00:00", "<null>"}));
    QCOMPARE(rowsOf(s.office(), kItems).mid(3), sourceItems);
    // New keys: the office had given 1 to 3 already.
    QCOMPARE(rowsOf(s.office(),
                    "select cod_item from items_pedidos where micro = '7' order by "
                    "cod_item"),
             QStringList({"4", "5", "6"}));
    QCOMPARE(rowsOf(s.notebook(), kHeaders), sourceHeaders);

    QCOMPARE(exportOnce(s),
             QStringList({"0 Pedidos Exportados com Sucesso", "Pedidos Exportados: 0"}));
    QVERIFY(s.dialogs.shown.isEmpty());  // exported before: skipped without a word
    QCOMPARE(rowsOf(s.office(), "select count(*) from pedidos"), QStringList{"4"});
    QCOMPARE(rowsOf(s.office(), "select count(*) from items_pedidos"), QStringList{"6"});
  }

  // An order whose second item the office refuses leaves nothing behind; the next order goes
  // on. Once the cause is gone, exporting again brings the order whole, and only it.
  void anOrderArrivesWholeOrNotAtAll() {
    TestStation s(StationOptions().withKind(StationKind::ServerConnected));
    refuseProducts(s.office(), {"666"});
    runSql(s.notebook(),
           {orderInsert(1, "7"), itemInsert(1, "7", 10, 5, 1), itemInsert(1, "7", 666, 5, 1),
            orderInsert(2, "7"), itemInsert(2, "7", 10, 5, 2)});
    QCOMPARE(exportOnce(s),
             QStringList({"1 Pedidos Exportados com Sucesso", "Pedidos Exportados: 1"}));
    QCOMPARE(s.dialogs.shown.size(), 1);
    QVERIFY2(s.dialogs.texts()[0].startsWith(
                 "1 pedido não pôde ser exportado: 1-7. Ele continua na base do notebook; não "
                 "atualize a base do notebook antes de exportá-lo.\n\nPedido 1-7: o servidor "
                 "recusou o pedido.\n"),
             qPrintable(s.dialogs.texts()[0]));
    QCOMPARE(rowsOf(s.office(), "select cod_pedido from pedidos"), QStringList{"2"});
    QCOMPARE(rowsOf(s.office(), "select cod_pedido, cod_produto from items_pedidos"),
             QStringList{"2|10"});

    runSql(s.office(), {"delete from recusados"});
    s.dialogs.clear();
    QCOMPARE(exportOnce(s),
             QStringList({"1 Pedidos Exportados com Sucesso", "Pedidos Exportados: 1"}));
    QVERIFY(s.dialogs.shown.isEmpty());
    QCOMPARE(rowsOf(s.office(),
                    "select cod_pedido, cod_produto from items_pedidos order by "
                    "cod_pedido, cod_produto"),
             QStringList({"1|10", "1|666", "2|10"}));
  }

  // The orders that failed are counted and named at the end, each with the database's reason
  // in Portuguese before the engine's text; the exported count stays as it was. An order
  // exported before is not among them; one whose number the office holds from elsewhere is.
  void failedOrdersAreNamed() {
    TestStation s(StationOptions().withKind(StationKind::ServerConnected));
    refuseProducts(s.office(), {"666", "667"});
    runSql(s.office(), {orderInsert(3, "7"), orderInsert(4, "7", "null", "S")});
    runSql(s.notebook(), {orderInsert(1, "7"), itemInsert(1, "7", 666, 5, 1), orderInsert(2, "7"),
                          itemInsert(2, "7", 10, 5, 2), orderInsert(3, "7"), orderInsert(4, "7"),
                          orderInsert(5, "3"), itemInsert(5, "3", 667, 1, 1)});
    QCOMPARE(exportOnce(s),
             QStringList({"1 Pedidos Exportados com Sucesso", "Pedidos Exportados: 1"}));
    QCOMPARE(s.dialogs.shown.size(), 1);
    QCOMPARE(s.dialogs.shown[0].kind, DialogService::Kind::Warning);
    const QStringList parts = s.dialogs.texts()[0].split("\n\n");
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts[0],
             QString("3 pedidos não puderam ser exportados: 1-7, 3-7, 5-3. Eles continuam na base "
                     "do notebook; não atualize a base do notebook antes de exportá-los."));
    QVERIFY2(parts[1].startsWith("Pedido 1-7: o servidor recusou o pedido.\n") &&
                 parts[1].contains("produto recusado"),
             qPrintable(parts[1]));
    QVERIFY2(parts[2].startsWith("Pedido 3-7: já existe no servidor um pedido com este número, "
                                 "que não veio de uma exportação deste notebook.\n") &&
                 parts[2].split('\n').size() > 1,
             qPrintable(parts[2]));
    QVERIFY2(parts[3].startsWith("Pedido 5-3: o servidor recusou o pedido.\n"),
             qPrintable(parts[3]));
    QCOMPARE(rowsOf(s.office(), "select cod_pedido, micro, exportado from pedidos order by 1"),
             QStringList({"2|7|S", "3|7|N", "4|7|S"}));
  }

  // The source does not open: its error is shown, the window keeps its first texts with "&Ok"
  // disabled, and Escape closes it.
  void sourceThatDoesNotOpen() {
    StationFixture other;
    TestStation s(StationOptions()
                      .withKind(StationKind::ServerConnected)
                      .withNotebookDatabase(other.missingDatabase()));
    TFExportar window(*s.app().pedidos());
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(s.dialogs.shown.size(), 1, 20000);
    QCOMPARE(s.dialogs.shown[0].kind, DialogService::Kind::Error);
    QVERIFY(!s.dialogs.shown[0].text.isEmpty());
    QCOMPARE(window.findChild<QLabel*>("LbTitle")->text(), QString("Aguarde, Exportando Pedidos"));
    QCOMPARE(window.findChild<QLabel*>("LbExportados")->text(), QString("Pedidos Exportados: 0"));
    QVERIFY(!window.findChild<QPushButton*>("Btconfirma")->isEnabled());
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
  }

  // From the main window's toolbar, with keys alone: the window runs, Enter closes it.
  void fromTheToolbarByKeys() {
    TestStation s(StationOptions().withKind(StationKind::ServerConnected));
    runSql(s.notebook(), {orderInsert(1, "7"), itemInsert(1, "7", 10, 5, 1)});
    auto* button = s.app().principal()->findChild<QToolButton*>("BtExportar");
    QVERIFY(button && button->isEnabled());
    QStringList seen;
    const bool shown = whileModal<QDialog>(
        [&] { button->click(); },
        [&](QDialog* dialog) {
          auto* ok = dialog->findChild<QPushButton*>("Btconfirma");
          QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 20000);
          seen << dialog->windowTitle() << dialog->findChild<QLabel*>("LbTitle")->text();
          QVERIFY(ok->hasFocus() || !ok->isActiveWindow());
          QTest::keyClick(ok, Qt::Key_Return);
          QVERIFY(!dialog->isVisible());
        });
    QVERIFY(shown);
    QCOMPARE(seen, QStringList({"Exportação de Pedidos", "1 Pedidos Exportados com Sucesso"}));
    QCOMPARE(rowsOf(s.office(), "select cod_pedido, micro, exportado from pedidos"),
             QStringList{"1|7|S"});
  }
};

QTEST_MAIN(TstExport)
#include "tst_export.moc"
