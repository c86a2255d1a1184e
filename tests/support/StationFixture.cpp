/*
 * Builds the folders of a temporary station and hands out their paths. The two databases are
 * copied when first asked for, and objects() returns application objects that the caller still has
 * to create(), with the configuration already put in place through write().
 */
#include "support/StationFixture.h"

#include <QDir>
#include <QFile>
#include <QtTest/QTest>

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

// The stored path also marks the copy as made: calling freshDatabase again would replace the file
// and lose what a test has written.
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

}  // namespace testsupport
