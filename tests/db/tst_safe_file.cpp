// The one way the program writes its files: whole or not at all, beside the old file and
// renamed into place, never through a symbolic link planted at the name.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "db/SafeFile.h"

namespace {

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void make(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace

class TstSafeFile : public QObject {
  Q_OBJECT

 private slots:
  // A regular file replaced keeps its permissions; a private one is the user's alone even
  // where it replaces a file others could read.
  void permissions_data() {
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    const QFile::Permissions user =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    const QFile::Permissions shared = user | QFile::ReadGroup | QFile::WriteGroup;
    QTest::newRow("shared keeps") << int(db::safefile::Access::Shared) << int(shared)
                                  << int(shared);
    QTest::newRow("private narrows")
        << int(db::safefile::Access::Private) << int(shared) << int(user);
  }
  void permissions() {
    QFETCH(int, access);
    QFETCH(int, before);
    QFETCH(int, after);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    make(path, "antigo\n");
    QVERIFY(QFile::setPermissions(path, QFile::Permissions::fromInt(before)));
    QVERIFY(db::safefile::write(path, "novo\n", nullptr, db::safefile::Access(access)));
    QCOMPARE(contents(path), QByteArray("novo\n"));
    QCOMPARE(int(QFile::permissions(path)), after);
  }

  // What cannot be written leaves the place as it was, nothing beside it, and says why in
  // Portuguese.
  void failureChangesNothing() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("pedidos.htm"));
    QString error;
    QVERIFY(!db::safefile::write(dir.filePath("pedidos.htm"), "x", &error));
    QVERIFY2(error.startsWith(QString::fromUtf8("Não foi possível gravar o arquivo")),
             qPrintable(error));
    QVERIFY(QFileInfo(dir.filePath("pedidos.htm")).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"pedidos.htm"});
    QVERIFY(!db::safefile::write(dir.filePath("nao/existe.txt"), "x", &error));
    QVERIFY2(error.contains("nao/existe.txt"), qPrintable(error));
  }

  // Settings keep the other keys of the file they change; behind a link they start empty,
  // and the link's target is neither read into them nor written.
  void settingsKeepTheirFileOnly_data() {
    QTest::addColumn<bool>("linked");
    QTest::newRow("regular file") << false;
    QTest::newRow("planted link") << true;
  }
  void settingsKeepTheirFileOnly() {
    QFETCH(bool, linked);
    QTemporaryDir dir;
    const QString path = dir.filePath("recibo.ini");
    const QString other = dir.filePath("outro.ini");
    make(linked ? other : path, "[Recibo]\nCidade=CANOAS\n");
    if (linked) QVERIFY(QFile::link(other, path));
    QVERIFY(db::safefile::writeSettings(
        path, [](QSettings& s) { s.setValue("Recibo/Assinatura", "FULANO"); }));
    QVERIFY(!QFileInfo(path).isSymLink());
    const QSettings written(path, QSettings::IniFormat);
    QCOMPARE(written.value("Recibo/Assinatura").toString(), QString("FULANO"));
    QCOMPARE(written.value("Recibo/Cidade").toString(), linked ? QString() : QString("CANOAS"));
    if (linked) QCOMPARE(contents(other), QByteArray("[Recibo]\nCidade=CANOAS\n"));
  }
};

QTEST_GUILESS_MAIN(TstSafeFile)
#include "tst_safe_file.moc"
