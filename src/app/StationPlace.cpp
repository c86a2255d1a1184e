/*
 * Decides which folders this run uses and, for a user's own station, has the missing files made.
 * locate() only looks at the disk and fills in the paths; createIfMissing() acts on them
 * afterwards, and the two text methods word its success or failure for the user.
 */
#include "app/StationPlace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

#include "app/StationConfig.h"
#include "app/StationSetup.h"
#include "db/DbError.h"

namespace {

const QString kShared = QStringLiteral("share/ordalo");

// `path` with the user's home folder written as "~", as the user knows these folders.
QString shown(const QString& path) {
  // The slash in the test matters: with home "/home/u", "/home/u/x" becomes "~/x" but "/home/u2/x"
  // stays whole.
  const QString home = QDir::homePath();
  if (path == home) return QStringLiteral("~");
  if (path.startsWith(home + '/')) return '~' + path.mid(home.size());
  return path;
}

}  // namespace

StationPlace StationPlace::locate(const QString& executableFolder) {
  StationPlace place;
  const QDir executable(executableFolder);
  // The run command installs share/ordalo beside the program; the package, in /usr/share.
  place.sharedFilesFolder =
      QFileInfo::exists(executable.filePath(kShared))
          ? executable.filePath(kShared)
          : QDir::cleanPath(executable.filePath(QStringLiteral("../") + kShared));
  // A config.ini beside the program wins; userStation then stays false and dataFolder empty, so
  // createIfMissing() does nothing.
  if (QFileInfo::exists(executable.filePath(StationConfig::kConfigFile))) {
    place.folder = executableFolder;
    return place;
  }
  place.userStation = true;
  place.folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                     .filePath(QStringLiteral("ordalo"));
  place.dataFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                         .filePath(QStringLiteral("ordalo/dados"));
  return place;
}

bool StationPlace::createIfMissing() const {
  if (!userStation || QFileInfo::exists(QDir(folder).filePath(StationConfig::kConfigFile)))
    return false;
  // Without a home folder the places would be relative to wherever the program was started.
  if (QDir::isRelativePath(folder) || QDir::isRelativePath(dataFolder))
    throw std::runtime_error("the user's configuration and data folders are unknown (HOME?)");
  // Comes after the path check, so nothing is made in a relative place. An exception from here
  // passes to the caller, who can word it with failureText().
  StationSetup::create(folder, dataFolder, sharedFilesFolder);
  return true;
}

QString StationPlace::createdNotice() const {
  // Both values go into one arg() call, so a "%2" inside the first path is not taken for a place
  // to fill.
  return QStringLiteral("Estação criada para este usuário: configuração em %1, dados em %2/")
      .arg(shown(folder), shown(dataFolder));
}

QString StationPlace::failureText(const std::exception& error) const {
  const auto* dbError = dynamic_cast<const db::DbError*>(&error);
  // A database error supplies its own text; for other exceptions what() is read as UTF-8.
  return QStringLiteral("Não foi possível criar a estação deste usuário em %1.\n\n%2")
      .arg(shown(folder), dbError ? dbError->text() : QString::fromUtf8(error.what()));
}
