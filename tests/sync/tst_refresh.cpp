// The notebook's database replaced by a copy of the office database: the question, success,
// and every failure leaving the notebook's file as it was.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QToolButton>
#include <QtTest/QtTest>

#include "SyncStation.h"
#include "app/TFPrincipal.h"
#include "db/DatabaseFile.h"
#include "orders/TDmPedidos.h"
#include "registers/TDmClientes.h"
#include "sync/NotebookRefresh.h"
#include "ui/ListPanel.h"

using namespace testsupport;
using Button = DialogService::Button;

namespace {

const QString kQuestion =
    "Esta operação irá sobrescrever a base localizada no notebook pela base localizada no "
    "servidor, você realmente deseja continuar?";
const QString kFailed = "Falha ao realizar atualização da base de dados.";
const QString kDone = "Atualização da base concluída com sucesso.";

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

db::Database& officeDb(SyncStation& s) { return s.app().clientes()->workingDatabase().Db; }
db::Database& notebookDb(SyncStation& s) { return s.app().pedidos()->Db_Exportar; }

// Leftovers of a refresh beside the notebook's file.
QStringList stagedFiles(const QString& folder) {
  return QDir(folder).entryList({".base.gdb.*"}, QDir::Files | QDir::Hidden);
}

}  // namespace

class TstRefresh : public QObject {
  Q_OBJECT

 private slots:
  void answeringNoChangesNothing() {
    SyncStation s;
    runSql(s.notebook, {orderInsert(1, "7")});
    rowsOf(s.notebook, "select 1 from rdb$database");
    notebookDb(s).open();
    const QByteArray before = bytesOf(s.notebook);
    s.dialogs.answers << Button::No;
    NotebookRefresh refresh(officeDb(s), notebookDb(s), s.folder.officeFolder() + "/",
                            s.folder.notebookFolder() + "/");
    QCOMPARE(refresh.run(), NotebookRefresh::Result::Cancelled);
    QCOMPARE(s.dialogs.texts(), QStringList{kQuestion});
    QCOMPARE(s.dialogs.shown[0].kind, DialogService::Kind::Confirmation);
    QCOMPARE(s.dialogs.shown[0].buttons, DialogService::Buttons::YesNo);
    QVERIFY(officeDb(s).isConnected());
    QVERIFY(notebookDb(s).isConnected());
    QCOMPARE(bytesOf(s.notebook), before);
  }

  // From the toolbar: the notebook leaves with the office's registers and orders (the ones
  // it exported now read 'S'); what it did not export is gone. No safety copy stays, and the
  // orders panel shows.
  void successReplacesTheNotebookFile() {
    SyncStation s;
    runSql(s.office, {"insert into clientes (cod_cliente, nome) values (77, 'CLIENTE NOVO')",
                      orderInsert(1, "7", "null", "S")});
    runSql(s.notebook, {orderInsert(1, "7"), orderInsert(2, "7")});
    s.app().principal()->Clientes1Click();
    s.dialogs.answers << Button::Yes;
    s.app().principal()->findChild<QToolButton*>("BtAtualizar_Base")->click();
    QCOMPARE(s.dialogs.texts(), QStringList({kQuestion, kDone}));
    QCOMPARE(s.dialogs.shown[1].kind, DialogService::Kind::Information);
    QCOMPARE(rowsOf(s.notebook, "select cod_pedido, micro, exportado from pedidos"),
             QStringList{"1|7|S"});
    QCOMPARE(rowsOf(s.notebook, "select nome from clientes where cod_cliente = 77"),
             QStringList{"CLIENTE NOVO"});
    QVERIFY(officeDb(s).isConnected());
    QVERIFY(!s.app().principal()->panel("FrPedidos")->isHidden());
    QVERIFY(stagedFiles(s.folder.notebookFolder()).isEmpty());
  }

  void noSafetyCopyRemainsAfterSuccess() {
    SyncStation s;
    s.dialogs.answers << Button::Yes;
    NotebookRefresh refresh(officeDb(s), notebookDb(s), s.folder.officeFolder() + "/",
                            s.folder.notebookFolder() + "/");
    QCOMPARE(refresh.run(), NotebookRefresh::Result::Done);
    QVERIFY(refresh.safetyCopy().isEmpty());
    for (const char* table : {"pedidos", "clientes", "produtos", "opcoes"})
      QCOMPARE(rowsOf(s.notebook, QString("select * from %1").arg(table)),
               rowsOf(s.office, QString("select * from %1").arg(table)));
  }

  void failures_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("safetyCopyKept");
    QTest::newRow("the notebook's file is missing") << "notebook missing" << false;
    QTest::newRow("the notebook's file cannot be deleted") << "cannot delete" << true;
    QTest::newRow("the office file is missing") << "office missing" << true;
    QTest::newRow("the copy fails after the notebook's file was deleted") << "copy lost" << true;
  }

  // Each failure shows its error and leaves the notebook's file as it was, with the
  // connections closed; the safety copy stays wherever it was made.
  void failures() {
    QFETCH(QString, fault);
    QFETCH(bool, safetyCopyKept);
    SyncStation s;
    runSql(s.notebook, {orderInsert(1, "7")});
    const QString officeFolder =
        fault == "office missing" ? s.folder.root() + "/vazio/" : s.folder.officeFolder() + "/";
    const QString notebookFolder = s.folder.notebookFolder() + "/";
    NotebookRefresh refresh(officeDb(s), notebookDb(s), officeFolder, notebookFolder);
    if (fault == "notebook missing") {
      QVERIFY(QFile::remove(s.notebook));
    } else if (fault == "cannot delete") {
      refresh.removeFile = [](const QString&) { return false; };
    } else if (fault == "copy lost") {
      refresh.removeFile = [&](const QString& path) {
        for (const QString& staged : stagedFiles(notebookFolder))
          QFile::remove(notebookFolder + staged);
        return QFile::remove(path);
      };
    }
    const QByteArray before = bytesOf(s.notebook);
    s.dialogs.answers << Button::Yes;
    QCOMPARE(refresh.run(), NotebookRefresh::Result::Failed);
    QCOMPARE(s.dialogs.texts(), QStringList({kQuestion, kFailed}));
    QCOMPARE(s.dialogs.shown[1].kind, DialogService::Kind::Error);
    QVERIFY(!officeDb(s).isConnected());
    QVERIFY(!notebookDb(s).isConnected());
    QCOMPARE(bytesOf(s.notebook), before);
    QCOMPARE(QFile::exists(s.notebook), fault != "notebook missing");
    QVERIFY(stagedFiles(notebookFolder).isEmpty());
    QCOMPARE(!refresh.safetyCopy().isEmpty() && QFile::exists(refresh.safetyCopy()),
             safetyCopyKept);
    if (safetyCopyKept) {
      QCOMPARE(bytesOf(refresh.safetyCopy()), before);
      QDir(QFileInfo(refresh.safetyCopy()).path()).removeRecursively();
    }
    // The station goes on: its next data access opens the office database again.
    QCOMPARE(rowsOf(s.office, "select count(*) from pedidos"), QStringList{"0"});
    if (fault != "notebook missing")
      QCOMPARE(rowsOf(s.notebook, "select cod_pedido from pedidos"), QStringList{"1"});
  }

  // Older stations named the file Base.gdb: when only that one exists it is the one replaced.
  void theOldNameWhenOnlyItExists() {
    SyncStation s;
    runSql(s.office, {orderInsert(9, "1")});
    const QString old = s.folder.notebookFolder() + "/Base.gdb";
    notebookDb(s).close();
    QVERIFY(QFile::rename(s.notebook, old));
    QCOMPARE(db::databasefile::pathIn(s.folder.notebookFolder()), old);
    s.dialogs.answers << Button::Yes;
    NotebookRefresh refresh(officeDb(s), notebookDb(s), s.folder.officeFolder() + "/",
                            s.folder.notebookFolder() + "/");
    QCOMPARE(refresh.run(), NotebookRefresh::Result::Done);
    QVERIFY(!QFile::exists(s.notebook));
    QCOMPARE(rowsOf(old, "select cod_pedido from pedidos"), QStringList{"9"});
  }
};

QTEST_MAIN(TstRefresh)
#include "tst_refresh.moc"
