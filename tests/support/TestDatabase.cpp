/*
 * Makes databases and text files for the tests and reads them back. The schema is built once into
 * a template that freshDatabase copies as a plain file, while createDatabase has the server build
 * it anew. runSql and rowsOf open a connection of their own and close it before returning, so they
 * see only what others have committed. The option helpers write through a WorkingDatabase and read
 * through rowsOf.
 */
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QtTest/QTest>
#include <memory>

#include "db/Database.h"
#include "db/NewDatabase.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "db/WorkingDatabase.h"

namespace testsupport {

QString freshDatabase(const QString& folder, const QString& fileName) {
  // Static, so the template's folder lasts until the process ends and later calls only copy the
  // file.
  static std::unique_ptr<QTemporaryDir> templateDir;
  static QString templatePath;
  if (!templateDir) {
    templateDir = std::make_unique<QTemporaryDir>();
    templatePath = templateDir->filePath("template.gdb");
    db::createSchemaDatabase(templatePath, "SYSDBA", "masterkey");
  }
  const QString target = QDir(folder).filePath(fileName);
  // QFile::copy refuses to overwrite, so a second call for the same name starts again from the
  // empty schema.
  QFile::remove(target);
  if (!QFile::copy(templatePath, target)) qFatal("cannot copy the template database");
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
  return target;
}

void writeLines(const QString& folder, const QString& name, const QStringList& lines) {
  QFile f(QDir(folder).filePath(name));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write a test file");
  QTextStream out(&f);
  // One byte per accented letter; a character outside Latin-1 cannot be written this way.
  out.setEncoding(QStringConverter::Latin1);
  for (const QString& line : lines) out << line << "\r\n";
}

QStringList fileLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // "a\nb\n" splits into "a", "b" and an empty piece, which is dropped; a blank line before it
  // stays. A '\r' is kept at the end of its line. A missing file and an empty one both give an
  // empty list.
  QStringList lines = QString::fromLatin1(f.readAll()).split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

Server Server::fromEnvironment() {
  Server s;
  const QString state = qEnvironmentVariable("ORDALO_FB_SERVER_STATE");
  if (state.isEmpty()) {
    s.error = "ORDALO_FB_SERVER_STATE is not set: run the tests through CTest";
    return s;
  }
  // A missing file reads as empty, so one test below covers both cases; trimmed() drops the line
  // end, which would spoil the host or password.
  auto readFirstLine = [&state](const QString& name) {
    QFile f(QDir(state).filePath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readLine()).trimmed() : QString();
  };
  s.host = readFirstLine("host");
  s.password = readFirstLine("password");
  if (s.host.isEmpty() || s.password.isEmpty()) {
    s.error = "the Firebird server was not started (no host or password in " + state + ")";
    return s;
  }
  s.available = true;
  return s;
}

QString Server::createDatabase(const QTemporaryDir& folder, const QString& fileName) const {
  // The server runs under its own account: it must be able to create the file here.
  QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                           QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
  // The server opens this path itself, so it has to be valid on the server's side: host "h" and
  // folder "/tmp/a" give "h:/tmp/a/base.gdb".
  const QString name = host + ":" + QDir(folder.path()).filePath(fileName);
  db::createSchemaDatabase(name, "SYSDBA", password);
  return name;
}

void runSql(const QString& database, const QStringList& statements, const QString& password) {
  db::Database d;
  d.setDatabaseName(database);
  d.setPassword(password);
  {
    // The inner block ends the transaction's life before the connection is closed.
    db::Transaction t(d, db::Transaction::Mode::ReadCommittedWrite);
    for (const QString& sql : statements) d.executeImmediate(sql, t);
    t.commit();
  }
  d.close();
}

QStringList rowsOf(const QString& database, const QString& select, const QString& password) {
  db::Database d;
  d.setDatabaseName(database);
  d.setPassword(password);
  QStringList rows;
  {
    db::Transaction t(d, db::Transaction::Mode::ReadCommittedRead);
    db::Query q(t, {select});
    q.open();
    q.fetchAll();
    for (int r = 0; r < q.rowCount(); ++r) {
      QStringList values;
      for (int c = 0; c < q.columnCount(); ++c) {
        const QVariant v = q.value(r, c);
        // Null is tested first because its text would look like an empty string. Timestamps get a
        // fixed form, so 2014-03-05 10:20:30 reads "05/03/2014 10:20:30"; other types use Qt's own
        // text.
        values << (v.isNull() ? QStringLiteral("<null>")
                   : v.typeId() == QMetaType::QDateTime
                       ? v.toDateTime().toString("dd/MM/yyyy hh:mm:ss")
                       : v.toString());
      }
      rows << values.join('|');
    }
    q.close();
    t.commit();
  }
  d.close();
  return rows;
}

namespace {

// One column of the options row, committed; `column` is the test's own, never typed input.
void setOption(const QString& database, const QString& column, const QVariant& value) {
  db::WorkingDatabase wdb;
  wdb.Db.setDatabaseName(database);
  // A parameter can stand for a value but not for a column name, hence the joined text. Without a
  // where clause the update reaches every row of opcoes.
  db::Query q(wdb.Trans_Up, {"update opcoes set " + column + " = :valor"});
  q.setParam("valor", value);
  q.execute();
  wdb.Trans_Up.commit();
}

}  // namespace

void setPackaging(const QString& database, const QVariant& value) {
  setOption(database, QStringLiteral("multiplicar_embalagem"), value);
}

void setLastOrderCode(const QString& database, int code) {
  setOption(database, QStringLiteral("cod_pedido"), code);
}

int lastOrderCode(const QString& database) {
  // Gives 0 when the table has no row, and also for a null code, since "<null>" is not a number.
  return rowsOf(database, "select cod_pedido from opcoes").value(0).toInt();
}

}  // namespace testsupport
