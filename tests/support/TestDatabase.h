#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace testsupport {

// Copies a database made from the schema into `folder` and returns its path. The schema is
// built once per test process; each test gets its own copy of the file.
QString freshDatabase(const QString& folder, const QString& fileName = "base.gdb");

// Writes `lines` to folder/name, one per line.
void writeLines(const QString& folder, const QString& name, const QStringList& lines);
// The lines of a text file as the program wrote them ('\n' line ends).
QStringList fileLines(const QString& path);

// Runs statements on a database file (or connection string), committed together.
void runSql(const QString& database, const QStringList& statements,
            const QString& password = "masterkey");
// Every row of a select, its columns joined by '|' (null shows as "<null>").
QStringList rowsOf(const QString& database, const QString& select,
                   const QString& password = "masterkey");

// Sets opcoes.multiplicar_embalagem of a database file, committed.
void setPackaging(const QString& database, const QVariant& value);
// The last order code a database has handed out, and setting it, committed.
int lastOrderCode(const QString& database);
void setLastOrderCode(const QString& database, int code);

// The Firebird server on loopback that the test command starts for tests of several
// stations. `available` is false with the reason in `error` when it cannot be used.
struct Server {
  bool available = false;
  QString host;
  QString password;
  QString error;

  static Server fromEnvironment();
  // A new database with the schema, served by the server, in a folder the server may
  // write; returns its connection string (host:path).
  QString createDatabase(const QTemporaryDir& folder, const QString& fileName = "base.gdb") const;
};

}  // namespace testsupport
