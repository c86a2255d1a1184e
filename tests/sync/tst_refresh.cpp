// The notebook's database replaced by a copy of the office database: the question with the
// orders it would lose, success, folders that must be refused, and every failure leaving the
// notebook's file as it was, with its safety copy named.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/TFPrincipal.h"
#include "db/DatabaseFile.h"
#include "orders/TDmPedidos.h"
#include "registers/TDmClientes.h"
#include "support/Seeds.h"
#include "support/TestStation.h"
#include "sync/NotebookRefresh.h"
#include "ui/ListPanel.h"

using namespace testsupport;
using Button = DialogService::Button;
using Buttons = DialogService::Buttons;

namespace {

const QString kQuestion =
    "Esta operação irá sobrescrever a base localizada no notebook pela base localizada no "
    "servidor, você realmente deseja continuar?";
const QString kFailed = "Falha ao realizar atualização da base de dados.";
const QString kDone = "Atualização da base concluída com sucesso.";
const QString kUnchanged = "A base do notebook não foi alterada.";

// Which file a path names: a file replaced under its name shows another number. (Its bytes
// tell nothing: every attachment and transaction rewrites the database's header.)
ino_t inodeOf(const QString& path) {
  struct stat info {};
  return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

QStringList ordersIn(const QString& database) {
  return rowsOf(database,
                "select cod_pedido, micro, exportado from pedidos order by micro, cod_pedido");
}

db::Database& officeDb(TestStation& s) { return s.app().clientes()->workingDatabase().Db; }
db::Database& notebookDb(TestStation& s) { return s.app().pedidos()->Db_Exportar; }

// Leftovers of a refresh beside the notebook's file (the copies being written).
QStringList stagedFiles(const QString& folder) {
  return QDir(folder).entryList({".base.gdb.*", ".base_anterior.gdb.*"},
                                QDir::Files | QDir::Hidden);
}

QString safetyCopyIn(const QString& folder) {
  return QDir(folder).filePath(NotebookRefresh::kSafetyName);
}

std::unique_ptr<NotebookRefresh> refreshOf(TestStation& s) {
  return std::make_unique<NotebookRefresh>(officeDb(s), notebookDb(s),
                                           s.folder().officeFolder() + "/",
                                           s.folder().notebookFolder() + "/");
}

// The names of a folder's entries that went away or were renamed away while it was watched,
// and those renamed into it.
struct FolderWatch {
  int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  explicit FolderWatch(const QString& folder) {
    inotify_add_watch(fd, QFile::encodeName(folder).constData(),
                      IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
  }
  ~FolderWatch() { close(fd); }
  QStringList events() const {
    QStringList seen;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        const QString name = e->len ? QString::fromLocal8Bit(e->name) : QString();
        if (e->mask & IN_DELETE) seen << "deleted " + name;
        if (e->mask & IN_MOVED_FROM) seen << "moved away " + name;
        if (e->mask & IN_MOVED_TO) seen << "moved in " + name;
        p += sizeof(inotify_event) + e->len;
      }
    }
    return seen;
  }
};

}  // namespace

class TstRefresh : public QObject {
  Q_OBJECT

 private slots:
  void question_data() {
    QTest::addColumn<QStringList>("notebookOrders");
    QTest::addColumn<QStringList>("officeOrders");
    QTest::addColumn<QString>("lost");  // empty: the plain question
    QTest::newRow("nothing to lose")
        << QStringList{orderInsert(1, "7", "null", "S")} << QStringList{} << QString();
    QTest::newRow("exported, not yet refreshed away")
        << QStringList{orderInsert(1, "7"), orderInsert(2, "7")}
        << QStringList{orderInsert(1, "7", "null", "S"), orderInsert(2, "7", "null", "S")}
        << QString();
    QTest::newRow("one not exported")
        << QStringList{orderInsert(1, "7"), orderInsert(2, "7")}
        << QStringList{orderInsert(1, "7", "null", "S")}
        << "1 pedido deste notebook ainda não foi exportado e será perdido. Para guardá-lo, "
           "responda Não e exporte os pedidos antes.";
    QTest::newRow("three not exported, of two stations")
        << QStringList{orderInsert(5, "7"), orderInsert(6, "7"), orderInsert(6, "3"),
                       orderInsert(9, "7", "null", "S")}
        << QStringList{orderInsert(6, "1", "null", "S")}
        << "3 pedidos deste notebook ainda não foram exportados e serão perdidos. Para "
           "guardá-los, responda Não e exporte os pedidos antes.";
  }

  // The question counts the orders the refresh would lose (not exported, and not at the
  // office either); with any to lose, No is its default. No changes nothing.
  void question() {
    QFETCH(QStringList, notebookOrders);
    QFETCH(QStringList, officeOrders);
    QFETCH(QString, lost);
    TestStation s(StationOptions().withKind(StationKind::ServerConnected));
    runSql(s.notebook(), notebookOrders);
    if (!officeOrders.isEmpty()) runSql(s.office(), officeOrders);
    notebookDb(s).open();
    const ino_t file = inodeOf(s.notebook());
    const QStringList orders = ordersIn(s.notebook());
    s.dialogs.answers << Button::No;
    QCOMPARE(refreshOf(s)->run(), NotebookRefresh::Result::Cancelled);
    QCOMPARE(s.dialogs.shown.size(), 1);
    QCOMPARE(s.dialogs.shown[0].kind, DialogService::Kind::Confirmation);
    if (lost.isEmpty()) {
      QCOMPARE(s.dialogs.shown[0].text, kQuestion);
      QCOMPARE(s.dialogs.shown[0].buttons, Buttons::YesNo);
    } else {
      QCOMPARE(s.dialogs.shown[0].text,
               "Esta operação irá sobrescrever a base localizada no notebook pela base "
               "localizada no servidor.\n\n" +
                   lost + "\n\nVocê realmente deseja continuar?");
      QCOMPARE(s.dialogs.shown[0].buttons, Buttons::YesNoDefaultNo);
    }
    QVERIFY(officeDb(s).isConnected());
    QVERIFY(notebookDb(s).isConnected());
    QCOMPARE(inodeOf(s.notebook()), file);
    QCOMPARE(ordersIn(s.notebook()), orders);
  }

  // From the toolbar: the notebook leaves with the office's registers and orders (the ones
  // it exported now read 'S'); the one it did not export is gone, as the question said. No
  // safety copy stays, and the orders panel shows.
  void successReplacesTheNotebookFile() {
    TestStation s(StationOptions().withKind(StationKind::ServerConnected));
    runSql(s.office(), {"insert into clientes (cod_cliente, nome) values (77, 'CLIENTE NOVO')",
                        orderInsert(1, "7", "null", "S")});
    runSql(s.notebook(), {orderInsert(1, "7"), orderInsert(2, "7")});
    s.app().principal()->Clientes1Click();
    s.dialogs.answers << Button::Yes;
    s.app().principal()->findChild<QToolButton*>("BtAtualizar_Base")->click();
    QCOMPARE(s.dialogs.texts().size(), 2);
    QVERIFY(s.dialogs.texts()[0].contains("1 pedido deste notebook ainda não foi exportado"));
    QCOMPARE(s.dialogs.texts()[1], kDone);
    QCOMPARE(s.dialogs.shown[1].kind, DialogService::Kind::Information);
    QCOMPARE(rowsOf(s.notebook(), "select cod_pedido, micro, exportado from pedidos"),
             QStringList{"1|7|S"});
    QCOMPARE(rowsOf(s.notebook(), "select nome from clientes where cod_cliente = 77"),
             QStringList{"CLIENTE NOVO"});
    QVERIFY(officeDb(s).isConnected());
    QVERIFY(!s.app().principal()->panel("FrPedidos")->isHidden());
    QVERIFY(stagedFiles(s.folder().notebookFolder()).isEmpty());
    QVERIFY(!QFile::exists(safetyCopyIn(s.folder().notebookFolder())));
  }

  // The notebook's file is replaced by one rename: at no moment is it missing from its
  // folder. The copy of the old file made first is gone after the success.
  void oneRenameReplacesTheFile() {
    TestStation s(StationOptions().withKind(StationKind::ServerConnected));
    runSql(s.office(), {orderInsert(4, "1")});
    runSql(s.notebook(), {orderInsert(1, "7", "null", "S")});
    const QString safety = safetyCopyIn(s.folder().notebookFolder());
    // An old safety copy from a failed run is replaced, not written through.
    QVERIFY(QFile::link(s.folder().root() + "/alvo", safety));
    std::unique_ptr<NotebookRefresh> refresh = refreshOf(s);
    QStringList atTheRename;
    const auto rename = refresh->replaceFile;
    refresh->replaceFile = [&](const QString& staged, const QString& target) {
      if (!QFileInfo(safety).isSymLink()) atTheRename = ordersIn(safety);
      return rename(staged, target);
    };
    FolderWatch watch(s.folder().notebookFolder());
    s.dialogs.answers << Button::Yes;
    QCOMPARE(refresh->run(), NotebookRefresh::Result::Done);
    const QStringList events = watch.events();
    QVERIFY2(!events.contains("deleted base.gdb") && !events.contains("moved away base.gdb"),
             qPrintable(events.join(", ")));
    QVERIFY2(events.contains("moved in base.gdb"), qPrintable(events.join(", ")));
    QCOMPARE(atTheRename, QStringList{"1|7|S"});  // the safety copy held the old file until then
    QVERIFY(!QFile::exists(s.folder().root() + "/alvo"));
    QVERIFY(!QFileInfo(safety).exists() && !QFileInfo(safety).isSymLink());
    QVERIFY(refresh->safetyCopy().isEmpty());
    for (const char* table : {"pedidos", "clientes", "produtos", "opcoes"})
      QCOMPARE(rowsOf(s.notebook(), QString("select * from %1").arg(table)),
               rowsOf(s.office(), QString("select * from %1").arg(table)));
  }

  void failures_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("safetyCopyKept");
    QTest::newRow("the notebook's file is missing")
        << "notebook missing"
        << "A base do notebook não foi encontrada em " << false;
    QTest::newRow("the safety copy cannot be written")
        << "safety blocked"
        << "Não foi possível fazer a cópia de segurança" << false;
    QTest::newRow("the office file is missing")
        << "office missing"
        << "Não foi possível copiar a base do servidor" << true;
    QTest::newRow("the new file cannot be put in place")
        << "cannot rename"
        << "Não foi possível pôr a nova base no lugar" << true;
  }

  // Each failure shows why, says the notebook's file was not changed and names the safety
  // copy when one was made; the file is as it was, the connections closed, nothing staged
  // left behind; the safety copy stays, in the notebook's folder.
  void failures() {
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QFETCH(bool, safetyCopyKept);
    TestStation s(StationOptions().withKind(StationKind::ServerConnected));
    runSql(s.notebook(), {orderInsert(1, "7")});
    const QString officeFolder =
        fault == "office missing" ? s.folder().root() + "/vazio/" : s.folder().officeFolder() + "/";
    const QString notebookFolder = s.folder().notebookFolder() + "/";
    NotebookRefresh refresh(officeDb(s), notebookDb(s), officeFolder, notebookFolder);
    const QString safety = safetyCopyIn(notebookFolder);
    if (fault == "notebook missing") {
      QVERIFY(QFile::remove(s.notebook()));
    } else if (fault == "safety blocked") {
      // A folder (not empty) where the safety copy goes: no file can be renamed over it.
      QVERIFY(QDir().mkpath(safety + "/dentro"));
    } else if (fault == "cannot rename") {
      refresh.replaceFile = [](const QString&, const QString&) { return false; };
    }
    const ino_t file = inodeOf(s.notebook());
    s.dialogs.answers << Button::Yes;
    QCOMPARE(refresh.run(), NotebookRefresh::Result::Failed);
    QCOMPARE(s.dialogs.shown.size(), 2);
    QCOMPARE(s.dialogs.shown[1].kind, DialogService::Kind::Error);
    const QString message = s.dialogs.texts()[1];
    QVERIFY2(message.startsWith(kFailed + "\n" + reason), qPrintable(message));
    QVERIFY2(message.contains(kUnchanged), qPrintable(message));
    QCOMPARE(message.contains("Uma cópia de segurança dela ficou em " + safety + "."),
             safetyCopyKept);
    QVERIFY(!officeDb(s).isConnected());
    QVERIFY(!notebookDb(s).isConnected());
    QCOMPARE(inodeOf(s.notebook()), file);
    QCOMPARE(QFile::exists(s.notebook()), fault != "notebook missing");
    QVERIFY(stagedFiles(notebookFolder).isEmpty());
    QCOMPARE(refresh.safetyCopy(), safetyCopyKept ? safety : QString());
    if (safetyCopyKept) QCOMPARE(ordersIn(safety), QStringList{"1|7|N"});
    if (fault == "safety blocked") QVERIFY(QFileInfo(safety + "/dentro").isDir());
    // The station goes on: its next data access opens the office database again.
    QCOMPARE(rowsOf(s.office(), "select count(*) from pedidos"), QStringList{"0"});
    if (fault != "notebook missing") QCOMPARE(ordersIn(s.notebook()), QStringList{"1|7|N"});
  }

  void refusals_data() {
    QTest::addColumn<QString>("folders");
    QTest::addColumn<QString>("reason");
    const QString noFolder =
        "a pasta de dados do notebook (linha 3 do arquivo nconfig.ini) está "
        "vazia ou não é um caminho completo.";
    const QString same =
        "a pasta de dados do notebook (linha 3 do arquivo nconfig.ini) é a mesma "
        "do servidor (linha 3 do arquivo config.ini)";
    QTest::newRow("no notebook folder") << "empty" << noFolder;
    QTest::newRow("a relative notebook folder") << "relative" << noFolder;
    QTest::newRow("no office folder")
        << "office empty"
        << "a pasta de dados do servidor (linha 3 do arquivo config.ini) está vazia ou não é um "
           "caminho completo.";
    QTest::newRow("the office folder") << "same" << same;
    QTest::newRow("the office folder written otherwise") << "same, spelt otherwise" << same;
    QTest::newRow("a link to the office folder") << "folder link" << same;
    QTest::newRow("a second name of the office file") << "hard link" << same;
  }

  // Folders that would make the refresh replace some other file, or the office's own, are
  // refused before anything is asked or closed; no file changes or appears.
  void refusals() {
    QFETCH(QString, folders);
    QFETCH(QString, reason);
    TestStation s(StationOptions().withKind(StationKind::ServerConnected));
    runSql(s.office(), {orderInsert(3, "1")});
    QString officeFolder = s.folder().officeFolder() + "/";
    QString notebookFolder = s.folder().notebookFolder() + "/";
    if (folders == "empty") {
      notebookFolder = "";
    } else if (folders == "relative") {
      notebookFolder = "notebook/";
    } else if (folders == "office empty") {
      officeFolder = " ";
    } else if (folders == "same") {
      notebookFolder = officeFolder;
    } else if (folders == "same, spelt otherwise") {
      notebookFolder = s.folder().root() + "/notebook/../escritorio//";
    } else if (folders == "folder link") {
      notebookFolder = s.folder().root() + "/ligacao/";
      QVERIFY(QFile::link(s.folder().officeFolder(), s.folder().root() + "/ligacao"));
    } else if (folders == "hard link") {
      notebookDb(s).close();
      QVERIFY(QFile::remove(s.notebook()));
      QCOMPARE(::link(QFile::encodeName(s.office()).constData(),
                      QFile::encodeName(s.notebook()).constData()),
               0);
    }
    const ino_t office = inodeOf(s.office());
    const QStringList working = QDir::current().entryList(QDir::AllEntries | QDir::Hidden);
    NotebookRefresh refresh(officeDb(s), notebookDb(s), officeFolder, notebookFolder);
    QCOMPARE(refresh.run(), NotebookRefresh::Result::Refused);
    QCOMPARE(s.dialogs.shown.size(), 1);
    QCOMPARE(s.dialogs.shown[0].kind, DialogService::Kind::Error);
    QVERIFY2(s.dialogs.texts()[0].startsWith("A base do notebook não foi atualizada: " + reason),
             qPrintable(s.dialogs.texts()[0]));
    QVERIFY(officeDb(s).isConnected());
    QCOMPARE(inodeOf(s.office()), office);
    QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::Hidden), working);
    QCOMPARE(QDir(s.folder().officeFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"base.gdb"});
    QCOMPARE(rowsOf(s.office(), "select cod_pedido from pedidos"), QStringList{"3"});
  }

  // A short nconfig.ini (no third line) gives no notebook folder: from the toolbar too the
  // refresh is refused instead of replacing base.gdb of the folder the program runs in.
  void shortNotebookConfiguration() {
    TestStation s(StationOptions().withKind(StationKind::ServerConnected));
    s.app().station().notebookLines = QStringList{s.notebook(), "micro=7"};
    const QString planted = QDir::current().filePath("base.gdb");
    QVERIFY(!QFile::exists(planted));
    s.app().principal()->findChild<QToolButton*>("BtAtualizar_Base")->click();
    QCOMPARE(s.dialogs.shown.size(), 1);
    QVERIFY(
        s.dialogs.texts()[0].startsWith("A base do notebook não foi atualizada: a pasta de "
                                        "dados do notebook (linha 3 do arquivo nconfig.ini)"));
    QVERIFY(!QFile::exists(planted));
    QVERIFY(officeDb(s).isConnected());
  }

  // Older stations named the file Base.gdb: when only that one exists it is the one replaced.
  void theOldNameWhenOnlyItExists() {
    TestStation s(StationOptions().withKind(StationKind::ServerConnected));
    runSql(s.office(), {orderInsert(9, "1")});
    const QString old = s.folder().notebookFolder() + "/Base.gdb";
    notebookDb(s).close();
    QVERIFY(QFile::rename(s.notebook(), old));
    QCOMPARE(db::databasefile::pathIn(s.folder().notebookFolder()), old);
    s.dialogs.answers << Button::Yes;
    QCOMPARE(refreshOf(s)->run(), NotebookRefresh::Result::Done);
    QVERIFY(!QFile::exists(s.notebook()));
    QCOMPARE(rowsOf(old, "select cod_pedido from pedidos"), QStringList{"9"});
  }
};

QTEST_MAIN(TstRefresh)
#include "tst_refresh.moc"
