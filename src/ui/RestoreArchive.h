#pragma once

#include <QList>
#include <QString>

// Reading a backup archive back: what it holds, whether every entry may go into the data
// folder, and extracting it within the sizes its directory declares. Every refusal is a
// Portuguese sentence the user reads after the restore's error.
namespace backup {

// The largest entry taken. A representative's database holds clients, products and orders:
// decades of orders take a few hundred megabytes, so 16 GB leaves room many times over, and an
// entry claiming more is a damaged or hostile archive (a file of zeros compresses a thousand
// to one), never a backup of this program.
inline constexpr qint64 kMaxEntryBytes = qint64(16) << 30;
// A backup holds the handful of plain files of a data folder.
inline constexpr int kMaxEntries = 10000;
// Space the data folder keeps free beyond the staged files, so that the database can still
// grow once restored.
inline constexpr qint64 kSpaceReserve = qint64(64) << 20;

// The data folder's own folder of order templates and output: no entry may take its name.
inline const QString kOrdersFolder = QStringLiteral("pedidos");

struct ArchiveEntry {
  QString name;
  qint64 size = 0;  // uncompressed, as the archive's directory declares it
};

struct ArchiveListing {
  QList<ArchiveEntry> entries;  // archive order
  QString refusal;              // why the archive cannot be restored; empty when it can
  bool ok() const { return refusal.isEmpty(); }
};

// Reads the archive's directory (not its contents) and checks that every entry can be put in
// `dataFolder`: a plain, visible file name with no folder, not the orders folder's name nor
// that of another folder there, no name twice, no entry larger than kMaxEntryBytes, and
// exactly one database file.
ArchiveListing inspect(const QString& zipPath, const QString& dataFolder);

// Why `entries` do not fit in the free space of the file system of `folder`; empty when they
// fit with kSpaceReserve to spare.
QString spaceRefusal(const QList<ArchiveEntry>& entries, const QString& folder);

// Extracts the inspected `entries` of `zipPath` into the empty folder `folder`. An entry whose
// contents fail their checksum or differ from the declared size is refused, and no entry is
// written beyond its declared size. Returns the refusal; empty when everything was extracted.
QString extractInto(const QString& zipPath, const QList<ArchiveEntry>& entries,
                    const QString& folder);

// "12,5 MB", "1,2 GB".
QString sizeText(qint64 bytes);

}  // namespace backup
