#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/AppObjects.h"
#include "support/TestDatabase.h"

namespace testsupport {

// A temporary station: the folder of the executable (config files), an office database
// and a notebook database, each made from the schema on first use, and the trace file.
class StationFixture {
 public:
  StationFixture();

  QString root() const { return dir_.path(); }
  QString executableFolder() const;
  QString tracePath() const;
  // Folder of the office / notebook data, without a trailing '/'.
  QString officeFolder() const;
  QString notebookFolder() const;
  // The database files, created on first use.
  QString officeDatabase();
  QString notebookDatabase();
  // A database path whose file does not exist.
  QString missingDatabase() const;

  // Writes a file beside the executable.
  void write(const QString& name, const QStringList& lines) const;

  // The application objects of this station, not yet created.
  std::unique_ptr<AppObjects> objects() const;

 private:
  QTemporaryDir dir_;
  QString office_;
  QString notebook_;
};

}  // namespace testsupport
