#include "app/EngineLockFolder.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "db/Station.h"

namespace EngineLockFolder {

QString choose(const QString& shared, const QString& own) {
  if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) return {};
  const QFileInfo info(shared);
  // A missing folder is made by the engine itself, then owned by this user.
  if (!info.exists() && !info.isSymLink()) return {};
  const bool usable =
      info.isDir() && ::access(QFile::encodeName(shared).constData(), R_OK | W_OK | X_OK) == 0;
  return usable ? QString() : own;
}

QString ownFolder() {
  return QFileInfo(Station::defaultTracePath()).dir().filePath(QStringLiteral("firebird"));
}

QString apply() {
  const QString folder = choose(kShared, ownFolder());
  if (folder.isEmpty()) return {};
  // Left to the engine's own error when it cannot be made: the user reads the database message.
  if (!QDir().mkpath(folder)) return {};
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
  return folder;
}

}  // namespace EngineLockFolder
