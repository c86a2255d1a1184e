/*
 * Replaces files by way of a staged copy: write() creates a new file in the target's folder, fills
 * it, syncs it and renames it over the target, removing it if a step fails. writeSettings lets
 * QSettings work in a temporary folder and hands the resulting bytes to write(). Failures come
 * back as false, with a message put together by failed().
 */
#include "db/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace db::safefile {

namespace {

bool failed(QString* error, const QString& path, const QString& reason) {
  if (error)
    *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                 .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
  return false;
}

QString systemReason(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// The system may take only part of the bytes, so the loop goes on from where the last call
// stopped. An interrupted call (EINTR) is repeated, not counted as a failure.
bool writeAll(int fd, const QByteArray& bytes) {
  for (qsizetype off = 0; off < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + off, static_cast<size_t>(bytes.size() - off));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    off += n;
  }
  return true;
}

// A new file of a name no one else has, beside `path`; O_EXCL never opens what is there.
int createBeside(const QString& path, mode_t mode, QByteArray& name) {
  const QFileInfo info(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The same folder as the target, since rename() cannot cross file systems. For pedidos.ini the
    // name is ".pedidos.ini." followed by random base 36 digits.
    const QString candidate = info.absoluteDir().filePath(QStringLiteral(".%1.%2").arg(
        info.fileName(), QString::number(QRandomGenerator::global()->generate64(), 36)));
    name = QFile::encodeName(candidate);
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Only a name already taken is worth another try; other errors, such as a missing folder, go
    // back at once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool write(const QString& path, const QByteArray& bytes, QString* error, Access access) {
  const QByteArray target = QFile::encodeName(path);
  struct stat old {};
  // lstat looks at a link itself, so a link to a folder is not refused as a folder.
  const bool exists = ::lstat(target.constData(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return failed(error, path, systemReason(EISDIR));
  // A regular file keeps its permissions; a link is no file of ours and gives none.
  const bool replacesFile = exists && S_ISREG(old.st_mode);

  QByteArray staged;
  const mode_t mode = access == Access::Private ? 0600 : 0666;
  const int fd = createBeside(path, mode, staged);
  if (fd < 0) return failed(error, path, systemReason(errno));
  bool ok = true;
  int code = 0;
  // The umask may have cut the mode given to open(), so the permissions are set again before any
  // byte is written. 0100640 & 07777 leaves 0640.
  if (access == Access::Private)
    ok = ::fchmod(fd, 0600) == 0;
  else if (replacesFile)
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  // Synced before the rename, so that the file does not take its name before its contents are on
  // disk.
  if (ok) ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // Kept now, because close() and unlink() may overwrite errno.
  if (!ok) code = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    code = errno;
  }
  // rename() replaces whatever stands at the name, a link included, and never follows it.
  if (ok && ::rename(staged.constData(), target.constData()) != 0) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    ::unlink(staged.constData());
    return failed(error, path, systemReason(code));
  }
  return true;
}

bool writeSettings(const QString& path, const std::function<void(QSettings&)>& fill, bool fresh,
                   QString* error) {
  QTemporaryDir scratch;  // private to this user
  if (!scratch.isValid()) return failed(error, path, scratch.errorString());
  const QString staged = scratch.filePath(QStringLiteral("settings.ini"));
  struct stat info {};
  const QByteArray target = QFile::encodeName(path);
  if (!fresh && ::lstat(target.constData(), &info) == 0 && S_ISREG(info.st_mode)) {
    QFile current(path);
    QFile copy(staged);
    if (!current.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly) ||
        copy.write(current.readAll()) < 0 || !copy.flush())
      return failed(error, path, current.errorString());
  }
  {
    // The inner scope ends QSettings before its file is read back.
    QSettings settings(staged, QSettings::IniFormat);
    fill(settings);
    settings.sync();
    if (settings.status() != QSettings::NoError)
      return failed(error, path, QStringLiteral("formato inválido"));
  }
  QFile written(staged);
  QByteArray bytes;
  // With no file left by QSettings, the target is written empty.
  if (written.exists()) {
    if (!written.open(QIODevice::ReadOnly)) return failed(error, path, written.errorString());
    bytes = written.readAll();
  }
  return write(path, bytes, error);
}

}  // namespace db::safefile
