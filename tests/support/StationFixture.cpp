#include "support/StationFixture.h"

#include <QDir>
#include <QFile>
#include <QtTest/QTest>

#include "db/Query.h"
#include "db/WorkingDatabase.h"
#include "support/TestDatabase.h"

namespace testsupport {

StationFixture::StationFixture() {
  if (!dir_.isValid()) qFatal("cannot create a temporary folder");
  QDir(root()).mkpath("estacao");
  QDir(root()).mkpath("escritorio");
  QDir(root()).mkpath("notebook");
}

QString StationFixture::executableFolder() const { return root() + "/estacao"; }
QString StationFixture::tracePath() const { return root() + "/ordalo_log2.txt"; }
QString StationFixture::officeFolder() const { return root() + "/escritorio"; }
QString StationFixture::notebookFolder() const { return root() + "/notebook"; }
QString StationFixture::missingDatabase() const { return root() + "/ausente/base.gdb"; }

QString StationFixture::officeDatabase() {
  if (office_.isEmpty()) office_ = freshDatabase(officeFolder());
  return office_;
}

QString StationFixture::notebookDatabase() {
  if (notebook_.isEmpty()) notebook_ = freshDatabase(notebookFolder());
  return notebook_;
}

void StationFixture::write(const QString& name, const QStringList& lines) const {
  writeLines(executableFolder(), name, lines);
}

std::unique_ptr<AppObjects> StationFixture::objects() const {
  return std::make_unique<AppObjects>(executableFolder(), tracePath());
}

void setPackaging(const QString& database, const QVariant& value) {
  db::WorkingDatabase wdb;
  wdb.Db.setDatabaseName(database);
  db::Query q(wdb.Trans_Up, {"update opcoes set multiplicar_embalagem = :valor"});
  q.setParam("valor", value);
  q.execute();
  wdb.Trans_Up.commit();
}

QStringList fileLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromLatin1(f.readAll()).split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace testsupport
