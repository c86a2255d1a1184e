/*
 * Reads and writes the station's line-numbered text files and guards the one line that can hold a
 * password. Readers go through readLines and then check or pad the result; the small accessors
 * take those lines and tolerate a short list, since value() gives an empty string past the end.
 * Both writers share one byte format and hand the replacing of the file to db::safefile.
 */
#include "app/StationConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "db/SafeFile.h"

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
  // Splitting an empty text would give one empty line, but an empty file has none.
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

// "/srv/dados" becomes "/srv/dados/". An empty line stays empty, because adding the slash would
// turn it into the root folder.
QString dataFolder(const QStringList& lines) {
  QString folder = lines.value(2).trimmed();
  if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
  return folder;
}

QStringList withoutPassword(const QStringList& lines) { return lines.mid(0, kConfigLines); }

bool keepPasswordPrivate(const QString& path, const QStringList& lines) {
  // Without a password the file's rights are left as they are.
  if (lines.value(3).trimmed().isEmpty()) return true;
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (stat(name.constData(), &info) != 0) return false;
  // 077 covers the rights of group and others. With mode 0644 the test fails and chmod sets 0644 &
  // 0700 = 0600.
  if ((info.st_mode & 077) == 0) return true;
  return chmod(name.constData(), info.st_mode & 0700) == 0;
}

std::optional<QStringList> readContact(const QString& folder) {
  std::optional<QStringList> lines = readLines(QDir(folder).filePath(kContactFile));
  if (!lines) return std::nullopt;
  while (lines->size() < kContactLines) lines->append(QString());
  return lines;
}

namespace {

// Each line gets its own LF, the last included, which readLines takes as a line end and not as one
// more line.
QByteArray linesBytes(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toLatin1() + '\n';
  return bytes;
}

}  // namespace

bool writeLines(const QString& path, const QStringList& lines) {
  return db::safefile::write(path, linesBytes(lines));
}

bool writePrivateLines(const QString& path, const QStringList& lines) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(QFileInfo(folder).absolutePath())) return false;
  const QByteArray dir = QFile::encodeName(folder);
  // Created with 0700 at once, so the folder is not open to others even briefly. One that exists
  // already goes on to the check below.
  if (mkdir(dir.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  // The folder itself must be a real folder of this user, not a link to somewhere else.
  if (lstat(dir.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
    return false;
  return db::safefile::write(path, linesBytes(lines), nullptr, db::safefile::Access::Private);
}

}  // namespace StationConfig
