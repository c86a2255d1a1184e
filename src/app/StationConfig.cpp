#include "app/StationConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace StationConfig {

namespace {

constexpr int kConfigLines = 3;
constexpr int kContactLines = 7;

QString trimmedEnd(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1).isSpace()) --n;
  return s.left(n);
}

}  // namespace

std::optional<QStringList> readLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QString text = QString::fromLatin1(f.readAll());
  if (text.isEmpty()) return QStringList();
  QStringList lines = text.split('\n');
  // A final line end closes the last line; it does not open another.
  if (text.endsWith('\n')) lines.removeLast();
  for (QString& line : lines)
    if (line.endsWith('\r')) line.chop(1);
  return lines;
}

std::optional<QStringList> readConfiguration(const QString& folder, const QString& fileName) {
  std::optional<QStringList> lines = readLines(QDir(folder).filePath(fileName));
  if (!lines || lines->size() < kConfigLines) return std::nullopt;
  const QChar code = stationCode(*lines);
  if (code < u'0' || code > u'9' || trimmedEnd(lines->at(2)).trimmed().isEmpty())
    return std::nullopt;
  return lines;
}

QChar stationCode(const QStringList& lines) {
  const QString line = trimmedEnd(lines.value(1));
  return line.isEmpty() ? QChar() : line.back();
}

QString dataFolder(const QStringList& lines) {
  QString folder = lines.value(2).trimmed();
  if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
  return folder;
}

QStringList withoutPassword(const QStringList& lines) { return lines.mid(0, kConfigLines); }

bool keepPasswordPrivate(const QString& path, const QStringList& lines) {
  if (lines.value(3).trimmed().isEmpty()) return true;
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (stat(name.constData(), &info) != 0) return false;
  if ((info.st_mode & 077) == 0) return true;
  return chmod(name.constData(), info.st_mode & 0700) == 0;
}

std::optional<QStringList> readContact(const QString& folder) {
  std::optional<QStringList> lines = readLines(QDir(folder).filePath(kContactFile));
  if (!lines) return std::nullopt;
  while (lines->size() < kContactLines) lines->append(QString());
  return lines;
}

bool writeLines(const QString& path, const QStringList& lines) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  for (const QString& line : lines) f.write(line.toLatin1() + '\n');
  return f.commit();
}

bool writePrivateLines(const QString& path, const QStringList& lines) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(QFileInfo(folder).absolutePath())) return false;
  const QByteArray dir = QFile::encodeName(folder);
  if (mkdir(dir.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  // The folder itself must be a real folder of this user, not a link to somewhere else.
  if (lstat(dir.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
    return false;

  const QByteArray name = QFile::encodeName(path);
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(name.constData(), flags, 0600);
  if (fd < 0 && errno == ELOOP) {
    // A link where the trace goes: remove the link itself, then create the file anew.
    if (unlink(name.constData()) != 0) return false;
    fd = open(name.constData(), flags | O_EXCL, 0600);
  }
  if (fd < 0) return false;
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toLatin1() + '\n';
  bool ok = fchmod(fd, 0600) == 0;
  for (qsizetype off = 0; ok && off < bytes.size();) {
    const ssize_t n = write(fd, bytes.constData() + off, static_cast<size_t>(bytes.size() - off));
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    off += n > 0 ? n : 0;
  }
  return close(fd) == 0 && ok;
}

}  // namespace StationConfig
