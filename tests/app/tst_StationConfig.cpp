/*
 * Checks how StationConfig parses the station's settings and contact files, and how and where the
 * trace file is written. The parsing tests are table-driven: a row's raw bytes go into a file in
 * one temporary folder, which StationConfig then reads back as lines. The trace tests don't use
 * that folder. Two of them build their own directory tree with links in it, and the last changes
 * an environment variable to see which path Station chooses.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "app/StationConfig.h"
#include "db/Station.h"

class TestStationConfig : public QObject {
  Q_OBJECT

 private slots:
  void readsConfiguration_data();
  void readsConfiguration();
  void contactLines_data();
  void contactLines();
  void traceIsPrivateAndNeverFollowsALink();
  void traceRefusesALinkedFolder();
  void traceGoesToTheUsersStateFolder();

 private:
  // Takes bytes, not text, so that CR/LF and Latin-1 bytes reach the parser exactly as the row
  // gives them. Truncating drops the previous row's content, and the file is closed when f goes
  // out of scope, before the caller reads it. A failed open ends this helper but not the test that
  // called it.
  void writeBytes(const QString& name, const QByteArray& bytes) {
    QFile f(QDir(dir_.path()).filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // Lives as long as the test object, so the rows share one folder and a file stays there until a
  // later row overwrites or removes it.
  QTemporaryDir dir_;
};

void TestStationConfig::readsConfiguration_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("readable");
  QTest::addColumn<QChar>("micro");
  QTest::addColumn<QString>("dataFolder");
  QTest::addColumn<QString>("password");

  // The lines stand in a fixed order: database, station code, data folder, then an optional
  // password.
  QTest::newRow("micro=3, CR/LF") << QByteArray("/d/base.gdb\r\nmicro=3\r\n/d/\r\n") << true
                                  << QChar('3') << "/d/"
                                  << "";
  QTest::newRow("3 alone, LF") << QByteArray("/d/base.gdb\n3\n/d/\n") << true << QChar('3') << "/d/"
                               << "";
  // The blanks after 5 are dropped, and /srv/dados gains its closing slash, giving /srv/dados/.
  QTest::newRow("no final line end, blanks after the code, folder without '/'")
      << QByteArray("servidor:/d/base.gdb\nmicro=5  \n/srv/dados") << true << QChar('5')
      << "/srv/dados/"
      << "";
  // The single byte e7 is ç in Latin-1 and would not be valid UTF-8 here, so the row fails if the
  // file is decoded as UTF-8.
  QTest::newRow("Latin-1 folder and a password line")
      << QByteArray("/d/base.gdb\r\nmicro=2\r\n/srv/servi\xe7os/\r\nsegredo\r\n") << true
      << QChar('2') << QString::fromUtf8("/srv/serviços/") << "segredo";
  // In the rows with readable false, the remaining columns are fillers that the test never
  // compares.
  QTest::newRow("two lines") << QByteArray("/d/base.gdb\r\nmicro=1\r\n") << false << QChar() << ""
                             << "";
  QTest::newRow("empty station line")
      << QByteArray("/d/base.gdb\r\n\r\n/d/\r\n") << false << QChar() << ""
      << "";
  // Zero is a valid station digit and must not be taken for a missing code.
  QTest::newRow("station 0") << QByteArray("/d/base.gdb\nmicro=0\n/d/\n") << true << QChar('0')
                             << "/d/"
                             << "";
  QTest::newRow("station code a letter")
      << QByteArray("/d/base.gdb\nmicro=x\n/d/\n") << false << QChar() << ""
      << "";
  QTest::newRow("no station code after '='")
      << QByteArray("/d/base.gdb\nmicro=\n/d/\n") << false << QChar() << ""
      << "";
  // The third line holds one blank, which counts as no folder, so the whole file is refused.
  QTest::newRow("empty data folder")
      << QByteArray("/d/base.gdb\r\nmicro=1\r\n \r\n") << false << QChar() << ""
      << "";
  QTest::newRow("empty file") << QByteArray() << false << QChar() << ""
                              << "";
}

void TestStationConfig::readsConfiguration() {
  QFETCH(QByteArray, bytes);
  QFETCH(bool, readable);
  QFETCH(QChar, micro);
  QFETCH(QString, dataFolder);
  QFETCH(QString, password);

  writeBytes("config.ini", bytes);
  const std::optional<QStringList> lines =
      StationConfig::readConfiguration(dir_.path(), "config.ini");
  QCOMPARE(lines.has_value(), readable);
  // Without a value there is nothing to dereference; the checks below need the lines.
  if (!readable) return;
  QCOMPARE(StationConfig::stationCode(*lines), micro);
  QCOMPARE(StationConfig::dataFolder(*lines), dataFolder);
  // value(3) gives an empty string when there is no fourth line, so rows without a password match
  // their empty column.
  QCOMPARE(lines->value(3), password);
  for (const QString& line : *lines) QVERIFY(!line.contains('\r'));
  // This has effect on the row whose fourth line is "segredo"; the other rows do not contain that
  // word.
  QVERIFY(!StationConfig::withoutPassword(*lines).join('\n').contains("segredo"));
}

void TestStationConfig::contactLines_data() {
  QTest::addColumn<QByteArray>("bytes");  // empty: no file
  QTest::addColumn<bool>("exists");
  QTest::addColumn<QStringList>("lines");

  QTest::newRow("absent") << QByteArray() << false << QStringList();
  // The literal is split after f5 because the "e" that follows is a hexadecimal digit and would
  // otherwise be read as part of the escape.
  QTest::newRow("seven lines")
      << QByteArray(
             "Suporte\r\nRepresenta\xe7\xf5"
             "es Silva\r\n(51) 3222-1000\r\nwww.silva.com.br\r\n"
             "contato@silva.com.br\r\nSilva - (51) 3222-1000\r\n(51) 99999-0000\r\n")
      << true
      << QStringList{"Suporte",
                     QString::fromUtf8("Representações Silva"),
                     "(51) 3222-1000",
                     "www.silva.com.br",
                     "contato@silva.com.br",
                     "Silva - (51) 3222-1000",
                     "(51) 99999-0000"};
  // Two lines are read and five empty ones added, so callers can index all seven positions.
  QTest::newRow("short file is padded") << QByteArray("Suporte\nSilva\n") << true
                                        << QStringList{"Suporte", "Silva", "", "", "", "", ""};
}

void TestStationConfig::contactLines() {
  QFETCH(QByteArray, bytes);
  QFETCH(bool, exists);
  QFETCH(QStringList, lines);

  // A file left by an earlier row would make the "absent" case find one. The result is ignored,
  // since there may be nothing to remove.
  QFile::remove(QDir(dir_.path()).filePath("contato.ini"));
  if (exists) writeBytes("contato.ini", bytes);
  const std::optional<QStringList> read = StationConfig::readContact(dir_.path());
  QCOMPARE(read.has_value(), exists);
  if (exists) QCOMPARE(*read, lines);
}

// Returns what qExec returns, which is zero when every test passed.
int runStationConfigTests(int argc, char** argv) {
  TestStationConfig t;
  return QTest::qExec(&t, argc, argv);
}

void TestStationConfig::traceIsPrivateAndNeverFollowsALink() {
  QTemporaryDir root;
  const QString database = root.filePath("base.gdb");
  // Neither state nor state/ordalo exists yet, so the writer has to create both levels.
  const QString trace = root.filePath("state/ordalo/ordalo_log2.txt");
  QFile db(database);
  QVERIFY(db.open(QIODevice::WriteOnly));
  db.write(QByteArray(4096, 'D'));
  db.close();

  // First write: the folder is created private, the file readable by the user alone.
  QVERIFY(StationConfig::writePrivateLines(trace, {"ok", "um"}));
  // Owner bits are left out of the mask, so an empty result means that group and others have no
  // access at all.
  const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  QCOMPARE(QFileInfo(root.filePath("state/ordalo")).permissions() & others, QFile::Permissions());
  QCOMPARE(QFileInfo(trace).permissions() & others, QFile::Permissions());

  // A link planted under the trace's name: the link goes, its target stays as it was.
  QVERIFY(QFile::remove(trace));
  // Creating a link fails if the name is taken, hence the removal just before.
  QVERIFY(QFile::link(database, trace));
  QVERIFY(StationConfig::writePrivateLines(trace, {"ok", "dois"}));
  QVERIFY(!QFileInfo(trace).isSymLink());
  QFile traceFile(trace);
  QVERIFY(traceFile.open(QIODevice::ReadOnly));
  // Both lines end in a line feed, and nothing of the earlier "um" remains.
  QCOMPARE(traceFile.readAll(), QByteArray("ok\ndois\n"));
  QVERIFY(db.open(QIODevice::ReadOnly));
  QCOMPARE(db.readAll(), QByteArray(4096, 'D'));
}

void TestStationConfig::traceRefusesALinkedFolder() {
  QTemporaryDir root;
  QVERIFY(QDir(root.path()).mkpath("elsewhere"));
  QVERIFY(QDir(root.path()).mkpath("state"));
  QVERIFY(QFile::link(root.filePath("elsewhere"), root.filePath("state/ordalo")));
  // Here the folder is the link, not the file: the write must report failure and create nothing in
  // the folder it points to.
  QVERIFY(!StationConfig::writePrivateLines(root.filePath("state/ordalo/ordalo_log2.txt"), {"ok"}));
  QVERIFY(QDir(root.filePath("elsewhere")).isEmpty());
}

void TestStationConfig::traceGoesToTheUsersStateFolder() {
  const QByteArray saved = qgetenv("XDG_STATE_HOME");
  // qgetenv gives an empty value both for an unset and for an empty variable, so this flag decides
  // whether there is anything to put back.
  const bool had = qEnvironmentVariableIsSet("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", "/home/alguem/.estado");
  QCOMPARE(Station::defaultTracePath(), QString("/home/alguem/.estado/ordalo/ordalo_log2.txt"));
  qunsetenv("XDG_STATE_HOME");
  // With the variable unset, the path falls back to .local/state under the home folder.
  QCOMPARE(Station::defaultTracePath(), QDir::homePath() + "/.local/state/ordalo/ordalo_log2.txt");
  if (had) qputenv("XDG_STATE_HOME", saved);
}

#include "tst_StationConfig.moc"
