/*
 * Restores a backup ZIP in three steps, each reporting failure as a Portuguese message for the
 * user and success as an empty one. inspect() reads only the archive's directory and judges names,
 * sizes and the single database; spaceRefusal() weighs the listed sizes against the free space;
 * extractInto() writes the files. The entry list ties them together: extractInto() walks the
 * archive again and expects the same names in the same order, so the list must be passed on whole
 * and unsorted.
 */
#include "ui/RestoreArchive.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>

#include "ui/BackupArchive.h"

namespace backup {

namespace {

constexpr qint64 kChunk = 1 << 16;
constexpr qint64 kBlock = 4096;  // what a file takes at least on disk
// Counted in bytes after encodeName(): 200 letters "ç" take 400 in UTF-8 and are refused.
constexpr int kMaxNameBytes = 255;

QString notAllowed(const QString& name, const QString& why) {
  return QStringLiteral("O arquivo contém um nome não permitido, \"%1\": %2.").arg(name, why);
}

// Why `name` cannot be a file of `dataFolder`; empty when it can.
QString nameRefusal(const QString& name, const QString& dataFolder) {
  // Backslashes count as separators on every platform. Only a whole part equal to ".." is refused
  // here, so "a..b" passes this test.
  const QString slashed = QString(name).replace('\\', '/');
  if (slashed.startsWith('/') || slashed.split('/').contains(QStringLiteral("..")))
    return notAllowed(name, QStringLiteral("aponta para fora da pasta de dados"));
  if (name.endsWith('/') || name.contains('/') || name.contains('\\'))
    return QStringLiteral(
               "O arquivo contém pastas, e só arquivos soltos podem ser "
               "restaurados: \"%1\".")
        .arg(name);
  if (name.isEmpty()) return notAllowed(name, QStringLiteral("nome vazio"));
  if (name.startsWith('.'))
    return notAllowed(name, QStringLiteral("arquivos ocultos não fazem parte de uma cópia"));
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
      return notAllowed(name, QStringLiteral("contém caracteres de controle"));
  if (QFile::encodeName(name).size() > kMaxNameBytes)
    return notAllowed(name, QStringLiteral("nome longo demais"));
  if (name.compare(kOrdersFolder, Qt::CaseInsensitive) == 0)
    return notAllowed(name, QStringLiteral("é o nome da pasta de pedidos"));
  const QFileInfo target(QDir(dataFolder).filePath(name));
  // A link there is replaced, never followed; a folder or a device cannot be.
  if (!target.isSymLink() && target.exists() && !target.isFile())
    return notAllowed(name, QStringLiteral("é o nome de uma pasta da pasta de dados"));
  return {};
}

// Copies at most `limit` bytes; false when `from` holds more, or `to` cannot take them.
bool pumpAtMost(QIODevice& from, QIODevice& to, qint64 limit, qint64& copied) {
  copied = 0;
  for (;;) {
    // Asks for one byte beyond the limit to notice an excess: with limit 10 it requests 11, and
    // getting 11 fails before that chunk is written. An empty read can also follow a read error,
    // so true alone does not prove the copy complete; the caller compares `copied` and the ZIP
    // error too.
    const QByteArray buffer = from.read(std::min(kChunk, limit - copied + 1));
    if (buffer.isEmpty()) return true;
    copied += buffer.size();
    if (copied > limit) return false;
    if (to.write(buffer) != buffer.size()) return false;
  }
}

}  // namespace

// From 2^30 bytes on the text is in GB: 1610612736 gives "1,5 GB", 536870912 gives "512,0 MB".
QString sizeText(qint64 bytes) {
  const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
  constexpr double kMega = 1 << 20;
  constexpr double kGiga = 1 << 30;
  if (bytes >= (qint64(1) << 30))
    return brazil.toString(static_cast<double>(bytes) / kGiga, 'f', 1) + QStringLiteral(" GB");
  return brazil.toString(static_cast<double>(bytes) / kMega, 'f', 1) + QStringLiteral(" MB");
}

// Several refusals return with entries already collected, so a caller must look at `refusal`
// before using `entries`.
ArchiveListing inspect(const QString& zipPath, const QString& dataFolder) {
  ArchiveListing listing;
  QuaZip zip(zipPath);
  if (!zip.open(QuaZip::mdUnzip)) {
    listing.refusal = QStringLiteral("O arquivo não pôde ser lido como um arquivo ZIP.");
    return listing;
  }
  QSet<QString> seen;
  QStringList databases;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    // Tested before adding, so exactly kMaxEntries files pass and one more is refused.
    if (listing.entries.size() >= kMaxEntries) {
      listing.refusal = QStringLiteral(
                            "O arquivo contém mais de %1 arquivos, o que uma cópia de segurança "
                            "não tem.")
                            .arg(kMaxEntries);
      return listing;
    }
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info)) break;
    const QString name = info.name;
    if (const QString refusal = nameRefusal(name, dataFolder); !refusal.isEmpty()) {
      listing.refusal = refusal;
      return listing;
    }
    // A second database is not refused here: it is collected so that the message at the end can
    // name them all.
    if (isDatabaseName(name)) {
      databases << name;
    } else if (seen.contains(name.toLower())) {
      listing.refusal = QStringLiteral("O arquivo contém o nome \"%1\" mais de uma vez.").arg(name);
      return listing;
    }
    // Lower case, because "A.txt" and "a.txt" would be one file on a file system that ignores
    // case.
    seen.insert(name.toLower());
    // Compared unsigned, before the cast: a declared size of 2^63 or more would turn negative as
    // qint64 and slip under the limit.
    if (info.uncompressedSize > quint64(kMaxEntryBytes)) {
      listing.refusal =
          QStringLiteral(
              "O arquivo contém \"%1\" com %2, mais do que uma base de dados do "
              "Ordalo pode ter (o limite é %3); o arquivo está danificado ou não é "
              "uma cópia de segurança.")
              .arg(name,
                   sizeText(qint64(std::min<quint64>(info.uncompressedSize, quint64(1) << 62))),
                   sizeText(kMaxEntryBytes));
      return listing;
    }
    listing.entries.append({name, qint64(info.uncompressedSize)});
  }
  // The loop ends the same way at the last file and on an error; only the error code tells them
  // apart, and a partial listing is dropped.
  if (zip.getZipError() != UNZ_OK) {
    listing.entries.clear();
    listing.refusal = QStringLiteral("O arquivo ZIP está danificado.");
    return listing;
  }
  if (databases.isEmpty())
    listing.refusal = QStringLiteral("O arquivo não contém a base de dados (%1).")
                          .arg(QStringLiteral("base.gdb"));
  else if (databases.size() > 1)
    listing.refusal =
        QStringLiteral("O arquivo contém mais de uma base de dados: %1.").arg(databases.join(", "));
  return listing;
}

QString spaceRefusal(const QList<ArchiveEntry>& entries, const QString& folder) {
  qint64 needed = kSpaceReserve;
  // Rounds up to whole blocks: 5000 bytes give (5000 + 4095) / 4096 = 2 blocks, 8192 bytes; an
  // empty file adds 0.
  for (const ArchiveEntry& entry : entries) needed += (entry.size + kBlock - 1) / kBlock * kBlock;
  const QStorageInfo storage(folder);
  const qint64 available = storage.bytesAvailable();
  if (!storage.isValid() || available < 0)
    return QStringLiteral("Não foi possível saber o espaço livre da pasta de dados.");
  if (needed <= available) return {};
  return QStringLiteral(
             "Não há espaço livre suficiente na pasta de dados: a restauração precisa "
             "de %1 e há %2 livres.")
      .arg(sizeText(needed), sizeText(available));
}

QString extractInto(const QString& zipPath, const QList<ArchiveEntry>& entries,
                    const QString& folder) {
  QuaZip zip(zipPath);
  if (!zip.open(QuaZip::mdUnzip))
    return QStringLiteral("O arquivo não pôde ser lido como um arquivo ZIP.");
  qsizetype index = 0;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++index) {
    const ArchiveEntry entry = entries.value(index);
    if (index >= entries.size() || zip.getCurrentFileName() != entry.name)
      return QStringLiteral("O arquivo ZIP mudou enquanto era lido.");
    QuaZipFile in(&zip);
    if (!in.open(QIODevice::ReadOnly))
      return QStringLiteral(
                 "Não foi possível ler \"%1\" no arquivo ZIP (está danificado ou "
                 "protegido por senha).")
          .arg(entry.name);
    QFile out(QDir(folder).filePath(entry.name));
    // NewOnly refuses an existing file, so `folder` must not yet hold any of the names. Files
    // written before a failure stay there.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
      return QStringLiteral("Não foi possível gravar \"%1\" na pasta de dados: %2")
          .arg(entry.name, out.errorString());
    qint64 copied = 0;
    const bool fits = pumpAtMost(in, out, entry.size, copied);
    in.close();  // checks the checksum once everything was read
    const bool written = out.flush() && out.error() == QFileDevice::NoError;
    out.close();
    // Write errors are judged first: a full disk also makes pumpAtMost() return false, and would
    // otherwise be reported as a damaged archive.
    if (!written)
      return QStringLiteral("Não foi possível gravar \"%1\" na pasta de dados: %2")
          .arg(entry.name, out.errorString());
    if (!fits || copied != entry.size || in.getZipError() != UNZ_OK)
      return QStringLiteral("O conteúdo de \"%1\" está danificado no arquivo ZIP.").arg(entry.name);
  }
  // The count catches an archive with fewer files than listed, where the loop ends without a
  // mismatch.
  if (zip.getZipError() != UNZ_OK || index != entries.size())
    return QStringLiteral("O arquivo ZIP está danificado.");
  return {};
}

}  // namespace backup
