// Two stations of one office printing labels at the same moment through the Firebird server:
// each prints its own labels only, and the shared buffer is empty once both are done.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "PreviewHook.h"
#include "db/Query.h"
#include "labels/LabelSheet.h"
#include "labels/TFconfig_imp_etiquetas.h"
#include "registers/TDmClientes.h"
#include "support/FormDriving.h"
#include "support/ServerStation.h"
#include "support/TestDatabase.h"

using namespace testsupport;

namespace {

const QStringList kSheet = {"0",    "210,00", "297,00", "2",     "0,00",  "10",
                            "0,00", "10,00",  "10,00",  "10,00", "10,00", "9"};

// Clicks `button` of the panel in `slot` and starts at position 1 from the keyboard.
bool printLabels(AppObjects& app, const QString& slot) {
  auto panel = makePanel<RegisterListPanel>(app, slot);
  if (!panel) return false;
  return whileModal<TFconfig_imp_etiquetas>(
      [&] { click(panel.get(), "BtEtiquetas"); },
      [](TFconfig_imp_etiquetas* d) {
        QApplication::setActiveWindow(d);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      });
}

QStringList names(const print::PageModel& model) {
  QStringList texts;
  for (const print::Page& page : model.pages) texts << page.textsOf("QrNome");
  return texts;
}

int buffered(AppObjects& app) {
  db::Query q(app.clientes()->workingDatabase().Trans, {"select count(*) from imprimir_etiquetas"});
  q.open();
  return q.value(0, 0).toInt();
}

}  // namespace

class TstLabelsServer : public QObject {
  Q_OBJECT

  Server server_ = Server::fromEnvironment();

 private slots:
  // Station 1 prints the sellers' labels; while its preview shows, station 2 prints the
  // carriers' labels from start to end.
  void twoStationsPrintingAtOnce() {
    if (!server_.available) QFAIL(qPrintable(server_.error));
    QTemporaryDir folder;
    const QString database = server_.createDatabase(folder);
    PreviewHook dialogs;
    ServerStation a(database, server_.password, "1");
    ServerStation b(database, server_.password, "2");
    for (ServerStation* s : {&a, &b})
      QVERIFY(labels::writeSheetLines(s->app->station().dataFolder, kSheet));
    {
      db::WorkingDatabase& wdb = a.app->clientes()->workingDatabase();
      for (const char* sql : {"insert into vendedores (nome) values ('VENDEDOR UM')",
                              "insert into vendedores (nome) values ('VENDEDOR DOIS')",
                              "insert into transportadoras (nome) values ('CARGAS SUL')"}) {
        db::Query q(wdb.Trans_Up, {sql});
        q.execute();
      }
      wdb.Trans_Up.commit();
    }

    QStringList printedByB;
    int seenByB = -1;
    dialogs.duringPreview = [&] {
      seenByB = buffered(*b.app);
      QVERIFY(printLabels(*b.app, "FrTransportadoras"));
      printedByB = names(dialogs.lastPreview);
    };
    QVERIFY(printLabels(*a.app, "FrVendedores"));
    QCOMPARE(dialogs.previews, 2);
    QCOMPARE(seenByB, 0);
    QCOMPARE(printedByB, QStringList{"CARGAS SUL"});
    QCOMPARE(names(dialogs.lastPreview), (QStringList{"VENDEDOR DOIS", "VENDEDOR UM"}));
    QCOMPARE(buffered(*a.app), 0);
    QCOMPARE(buffered(*b.app), 0);
  }
};

QTEST_MAIN(TstLabelsServer)
#include "tst_labels_server.moc"
