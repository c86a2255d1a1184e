#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QSettings;

// Every file the program writes goes through here. A file is written as a new file beside
// its place and renamed into it: it is there whole or not at all, and a symbolic link planted
// at its name (the data folder is shared by the stations) is replaced by the file, never
// written through to whatever it points at.
namespace db::safefile {

enum class Access {
  Shared,   // a new file gets the usual permissions (0666 less the umask)
  Private,  // readable and writable by the user alone (0600), whatever it replaces
};

// Writes `bytes` as the whole file `path`. A regular file it replaces keeps its permissions
// (unless Private). False, with the reason in `error`, when it cannot be written; then
// nothing at `path` changed.
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr,
           Access access = Access::Shared);

// Writes an ini file through QSettings the same way. `fill` sets the values on the file's
// current settings (read only from a regular file, never through a link), or on empty ones
// when `fresh`.
bool writeSettings(const QString& path, const std::function<void(QSettings&)>& fill,
                   bool fresh = false, QString* error = nullptr);

}  // namespace db::safefile
