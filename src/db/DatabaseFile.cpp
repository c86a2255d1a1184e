/*
 * Finds the database file in a folder, asks an open database about its attachments, tables and
 * backup state, and copies or replaces database files. The questions to the engine go through one
 * helper that runs each in a short read transaction. copyConsistent joins the parts: throughServer
 * decides whether it closes the connection and copies the file at rest, or holds the backup lock
 * around copyFile and then has nbackup mend the copy. It reports failure as a DbError, while
 * copyFile and replaceFile return false.
 */
#include "db/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <filesystem>

#include "db/BackupLock.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace db::databasefile {

namespace {

// Milliseconds: nbackup gets two minutes before it is stopped and the copy given up.
constexpr int kFixupMs = 120000;

DbError copyError(const QString& detail) {
  return DbError(DbError::Kind::Other,
                 QStringLiteral("Não foi possível copiar a base de dados.\n") + detail);
}

QVariant scalar(Database& database, const QString& sql) {
  Transaction tr(database, Transaction::Mode::ReadCommittedRead);
  QVariant value;
  {
    // The inner block destroys the query before its transaction commits and goes away; the value
    // is taken out while the cursor is still open.
    Query q(tr, {sql});
    q.open();
    value = q.value(0, 0);
    q.close();
  }
  tr.commit();
  return value;
}

// The backup lock has to be in force before copyFile starts reading, so each statement commits in
// a transaction of its own instead of sharing one around the copy.
void executeCommitted(Database& database, const QString& sql) {
  Transaction tr(database, Transaction::Mode::ReadCommittedWrite);
  database.executeImmediate(sql, tr);
  tr.commit();
}

}  // namespace

QString nameIn(const QString& folder) {
  const QDir dir(folder);
  // The old name is chosen only when it exists alone; with both files, or neither, the answer is
  // base.gdb.
  if (!QFileInfo::exists(dir.filePath(kName)) && QFileInfo::exists(dir.filePath(kOldName)))
    return kOldName;
  return kName;
}

QString pathIn(const QString& folder) { return QDir(folder).filePath(nameIn(folder)); }

bool throughServer(Database& database) {
  // The engine knows how this attachment reached it: no network protocol means in-process.
  return !scalar(database, QStringLiteral("select rdb$get_context('SYSTEM', "
                                          "'NETWORK_PROTOCOL') from rdb$database"))
              .isNull();
}

int otherAttachments(Database& database) {
  return scalar(database, QStringLiteral("select count(*) from mon$attachments where "
                                         "mon$attachment_id <> current_connection and "
                                         "mon$system_flag = 0"))
      .toInt();
}

int tablesPresent(Database& database, const QStringList& tables) {
  return scalar(database,
                QStringLiteral("select count(*) from rdb$relations where coalesce(rdb$system_flag, "
                               "0) = 0 and rdb$relation_name in ('%1')")
                    .arg(tables.join(QStringLiteral("', '"))))
      .toInt();
}

int backupState(Database& database) {
  return scalar(database, QStringLiteral("select mon$backup_state from mon$database")).toInt();
}

void copyConsistent(Database& database, const QString& file, const QString& target) {
  if (!QFileInfo(file).isFile()) throw copyError(QStringLiteral("Arquivo não encontrado: ") + file);
  if (!throughServer(database)) {
    // No other process can hold an embedded database: once closed, the file is at rest.
    database.close();
    if (!copyFile(file, target))
      throw copyError(QStringLiteral("Falha ao copiar ") + file + QStringLiteral(" para ") +
                      target);
    return;
  }
  bool copied = false;
  {
    // Marked, so that a station starting meanwhile does not take this lock for a stalled one.
    const backuplock::CopyMark mark(database);
    executeCommitted(database, QStringLiteral("alter database begin backup"));
    copied = copyFile(file, target);
    // Runs after a failed copy too, which is why the result is kept and checked later: leaving
    // early would keep the database frozen, its changes gathering in the delta file.
    executeCommitted(database, QStringLiteral("alter database end backup"));
  }
  if (!copied)
    throw copyError(QStringLiteral("Falha ao copiar ") + file + QStringLiteral(" para ") + target);
  // The copy still carries the backup lock of the moment it was taken.
  QProcess fixup;
  fixup.start(QStringLiteral("nbackup"), {QStringLiteral("-F"), target});
  const bool fixed = fixup.waitForFinished(kFixupMs) &&
                     fixup.exitStatus() == QProcess::NormalExit && fixup.exitCode() == 0;
  if (!fixed) {
    const QString output = QString::fromLocal8Bit(fixup.readAllStandardError()).trimmed();
    // A program that could not start also lands here. Only one still running after the time limit
    // needs killing, and it must have ended before its file is removed.
    if (fixup.state() != QProcess::NotRunning) {
      fixup.kill();
      fixup.waitForFinished();
    }
    QFile::remove(target);
    throw copyError(QStringLiteral("nbackup -F falhou: ") +
                    (output.isEmpty() ? fixup.errorString() : output));
  }
}

bool copyFile(const QString& from, const QString& to) {
  // QFile::copy refuses to overwrite, so an existing file has to go first.
  if (QFileInfo::exists(to) && !QFile::remove(to)) return false;
  if (QFile::copy(from, to)) return true;
  QFile::remove(to);
  return false;
}

bool replaceFile(const QString& staged, const QString& target) {
  const QFileInfo old(target);
  if (old.exists()) QFile::setPermissions(staged, old.permissions());
  std::error_code error;
  // Unlike QFile::rename, this replaces an existing target; the error argument makes failure a
  // result instead of an exception.
  std::filesystem::rename(QFile::encodeName(staged).constData(),
                          QFile::encodeName(target).constData(), error);
  return !error;
}

}  // namespace db::databasefile
