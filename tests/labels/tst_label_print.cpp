// The label buttons of the register panels on a started station: the start position, the
// labels in name order whatever the list's order, the lines of each kind of label, and the
// buffer, which no one else sees and which is empty however the run ends.
#include <QApplication>
#include <QTest>

#include "PreviewHook.h"
#include "db/DbError.h"
#include "labels/LabelLayout.h"
#include "labels/LabelRun.h"
#include "labels/LabelSheet.h"
#include "labels/TFconfig_imp_etiquetas.h"
#include "labels/TQrEtiquetas_Clientes.h"
#include "print/Units.h"
#include "registers/TDmClientes.h"
#include "registers/TFrClientes.h"
#include "support/FormDriving.h"
#include "support/TestStation.h"

using namespace testsupport;

namespace {

// An A4 sheet of 2 columns of 10 labels, margins of 10 mm.
const QStringList kSheet = {"0",    "210,00", "297,00", "2",     "0,00",  "10",
                            "0,00", "10,00",  "10,00",  "10,00", "10,00", "9"};

labels::LabelRecord named(const QString& nome) {
  labels::LabelRecord r;
  r.nome = nome;
  return r;
}

void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

// Answers the start-position dialog from the keyboard: `position`, or Escape when 0.
std::function<void(TFconfig_imp_etiquetas*)> startAt(int position) {
  return [position](TFconfig_imp_etiquetas* d) {
    QApplication::setActiveWindow(d);
    if (position == 0) {
      key(Qt::Key_Escape);
      return;
    }
    QTest::keyClicks(QApplication::focusWidget(), QString::number(position));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
  };
}

}  // namespace

class TstLabelPrint : public QObject {
  Q_OBJECT

  std::unique_ptr<TestStation> station_;

  int buffered() { return station_->scalar("select count(*) from imprimir_etiquetas").toInt(); }

  // Clicks a label button of the panel in `slot` and starts at `position`; false when no
  // start-position dialog showed.
  bool print(const QString& slot, const QString& button, int position) {
    auto panel = makePanel<RegisterListPanel>(station_->app(), slot);
    if (!panel) return false;
    return whileModal<TFconfig_imp_etiquetas>([&] { click(panel.get(), button); },
                                              startAt(position));
  }

  QStringList printed(const QString& element) {
    QStringList texts;
    for (const print::Page& page : station_->dialogs.lastPreview.pages)
      texts << page.textsOf(element);
    return texts;
  }

 private slots:
  void init() {
    station_ = std::make_unique<TestStation>();
    QVERIFY(labels::writeSheetLines(station_->app().station().dataFolder, kSheet));
    // Codes and names in different orders; ALFA has no state registration.
    for (const char* sql : {
             "insert into vendedores (cod_vendedor, nome, endereco, cidade, estado, cep) "
             "values (1, 'ANA VENDAS', 'RUA DAS FLORES, 1', 'CANOAS', 'RS', '92000-000')",
             "insert into vendedores (cod_vendedor, nome) values (2, 'BRUNO VENDAS')",
             "insert into clientes (cod_cliente, nome, cod_vendedor, status, endereco, bairro, "
             "cidade, estado, cep, fone, cgc, insc_est) values (1, 'ZETA LOJA', 2, 'ATIVO', "
             "'AV. BRASIL, 900', 'NAVEGANTES', 'PORTO ALEGRE', 'RS', '90000-001', '3222-1111', "
             "'11.111.111/0001-91', '096/1234567')",
             "insert into clientes (cod_cliente, nome, cod_vendedor, status, endereco, bairro, "
             "cidade, estado, cep, fone, cgc) values (2, 'ALFA COMERCIO', 1, 'ATIVO', "
             "'RUA A, 10', 'CENTRO', 'PELOTAS', 'RS', '96000-000', '3333-4444', "
             "'12.ABC.345/01DE-35')",
             "insert into clientes (cod_cliente, nome, cod_vendedor, status) "
             "values (3, 'MEIO TERMO', 1, 'ATIVO')",
             "insert into representadas (cod_representada, nome) values (1, 'ZULU FABRICA')",
             "insert into representadas (cod_representada, nome) values (2, 'ACME')",
             "insert into transportadoras (cod_transportadora, nome, cidade) "
             "values (1, 'TRANS RAPIDO', 'CANOAS')",
             "insert into transportadoras (cod_transportadora, nome) values (2, 'LENTA')",
         })
      station_->run(sql);
  }
  void cleanup() { station_.reset(); }

  // Start position 5 on two columns of ten: four empty positions down the first column, then
  // the clients in name order though the panel lists them by code. Walking the list to fill
  // the buffer leaves the panel on its last listed client.
  void simpleClientLabelsFromPosition5() {
    auto panel = makePanel<TFrClientes>(station_->app(), "FrClientes");
    QCOMPARE(listed(*panel, "nome"), (QStringList{"ZETA LOJA", "ALFA COMERCIO", "MEIO TERMO"}));
    selectRow(panel->findChild<ListGrid*>("GrProces"), 1);
    QVERIFY(whileModal<TFconfig_imp_etiquetas>([&] { click(panel.get(), "BtEtiquetas_Sim"); },
                                               startAt(5)));
    QCOMPARE(station_->dialogs.previews, 1);
    QCOMPARE(printed("QrNome"),
             (QStringList{"", "", "", "", "ALFA COMERCIO", "MEIO TERMO", "ZETA LOJA"}));
    QCOMPARE(printed("QrCidade"), (QStringList{"", "", "", "", "PELOTAS", "", "PORTO ALEGRE"}));
    const print::Page& page = station_->dialogs.lastPreview.pages.at(0);
    const print::TextItem* fifth = page.findText("ALFA COMERCIO");
    QCOMPARE(fifth->rect.left(), 17.4);
    QVERIFY(qAbs(fifth->rect.top() - (10 + 4 * print::px(104) + print::px(12))) < 1e-9);
    QCOMPARE(page.findText("96000-000")->rect.left(), 17.4 + 8.5);
    QCOMPARE(panel->findChild<ListGrid*>("GrProces")->currentIndex().row(), 2);
    QCOMPARE(panel->dataModule().currentKey(), 3);
    QCOMPARE(panel->dataModule().currentRow().value("nome").toString(), QString("MEIO TERMO"));
    QCOMPARE(buffered(), 0);
  }

  // Six lines per client; the one without state registration ends with the bar alone.
  void completeClientLabels() {
    QVERIFY(print("FrClientes", "BtEtiquetas_Comp", 1));
    QCOMPARE(printed("QrNome"), (QStringList{"2-ALFA COMERCIO", "3-MEIO TERMO", "1-ZETA LOJA"}));
    QCOMPARE(printed("QrVendedor"),
             (QStringList{"Vendedor ANA VENDAS", "Vendedor ANA VENDAS", "Vendedor BRUNO VENDAS"}));
    QCOMPARE(printed("QrBairro"), (QStringList{"CENTRO-3333-4444", "-", "NAVEGANTES-3222-1111"}));
    QCOMPARE(printed("QrCidade"),
             (QStringList{"PELOTAS-RS-96000-000", "--", "PORTO ALEGRE-RS-90000-001"}));
    QCOMPARE(printed("QrCgc"),
             (QStringList{"12.ABC.345/01DE-35|", "|", "11.111.111/0001-91|096/1234567"}));
    QCOMPARE(station_->dialogs.lastPreview.pages.at(0).findText("1-ZETA LOJA")->rect.left(),
             10 + 2.1);
    QCOMPARE(buffered(), 0);
  }

  void otherRegisters_data() {
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<double>("left");
    QTest::newRow("vendedores") << "FrVendedores" << QStringList{"ANA VENDAS", "BRUNO VENDAS"}
                                << 17.4;
    QTest::newRow("representadas")
        << "FrRepresentadas" << QStringList{"ACME", "ZULU FABRICA"} << 17.4;
    QTest::newRow("transportadoras")
        << "FrTransportadoras" << QStringList{"LENTA", "TRANS RAPIDO"} << 11.1;
  }
  void otherRegisters() {
    QFETCH(QString, slot);
    QFETCH(QStringList, names);
    QFETCH(double, left);
    QVERIFY(print(slot, "BtEtiquetas", 2));
    QCOMPARE(printed("QrNome"), QStringList{""} + names);
    QCOMPARE(station_->dialogs.lastPreview.pages.at(0).findText(names[0])->rect.left(), left);
    QCOMPARE(buffered(), 0);
  }

  // Nothing is asked for an empty list; a cancelled start prints nothing; a damaged sheet
  // file is said so and prints nothing.
  void nothingPrinted() {
    station_->run("delete from transportadoras");
    QVERIFY(!print("FrTransportadoras", "BtEtiquetas", 1));
    QVERIFY(print("FrVendedores", "BtEtiquetas", 0));
    QCOMPARE(station_->dialogs.previews, 0);
    QVERIFY(labels::writeSheetLines(station_->app().station().dataFolder, {"0", "210,00"}));
    QVERIFY(print("FrVendedores", "BtEtiquetas", 1));
    QCOMPARE(station_->dialogs.previews, 0);
    QCOMPARE(station_->dialogs.shown.size(), 1);
    QCOMPARE(station_->dialogs.shown[0].title, QString("Erro"));
    QCOMPARE(buffered(), 0);
  }

  // While the preview shows, the run's rows are seen by no other transaction; rows another
  // program left in the buffer are not printed and are not touched.
  void bufferSeenByNoOne() {
    station_->run("insert into imprimir_etiquetas (cod, nome) values ('', 'RESTO ANTIGO')");
    PreviewHook hook;
    int seenMeanwhile = -1;
    hook.duringPreview = [&] { seenMeanwhile = buffered(); };
    QVERIFY(print("FrVendedores", "BtEtiquetas", 3));
    QCOMPARE(seenMeanwhile, 1);
    QCOMPARE(hook.previews, 1);
    QStringList names;
    for (const print::Page& page : hook.lastPreview.pages) names << page.textsOf("QrNome");
    QCOMPARE(names, (QStringList{"", "", "ANA VENDAS", "BRUNO VENDAS"}));
    QCOMPARE(station_->column("select nome from imprimir_etiquetas"), QVariantList{"RESTO ANTIGO"});
  }

  // A run stopped by an error leaves nothing behind, and the next run prints only its own.
  void stoppedRunLeavesNothing() {
    TQrEtiquetas_Clientes qr;
    const QVector<labels::LabelRecord> records = {
        named("PRIMEIRO"), named(QString(60, 'X')),  // longer than the buffer's 50
    };
    TDmEtiquetas& buffer = *station_->app().etiquetas();
    const auto sheet = labels::LabelSheet::fromLines(kSheet);
    QVERIFY(sheet);
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             labels::printRecords(buffer, *sheet, 3, records, qr, nullptr));
    QCOMPARE(station_->dialogs.previews, 0);
    QCOMPARE(buffered(), 0);
    labels::printRecords(buffer, *sheet, 1, {named("SEGUNDO")}, qr, nullptr);
    QCOMPARE(printed("QrNome"), QStringList{"SEGUNDO"});
    QCOMPARE(buffered(), 0);
  }
};

QTEST_MAIN(TstLabelPrint)
#include "tst_label_print.moc"
