#pragma once

#include <QString>
#include <functional>

namespace db {
class Database;
}

// Replaces the notebook's database file by a copy of the office database, keeping a safety
// copy of the notebook's file in a private temporary folder until the new one is in place.
class NotebookRefresh {
 public:
  // `office` is the working database, `notebook` the export source; each folder holds its
  // database file (base.gdb, or Base.gdb when only that one exists).
  NotebookRefresh(db::Database& office, db::Database& notebook, QString officeFolder,
                  QString notebookFolder);

  enum class Result { Cancelled, Failed, Done };

  // Asks first; shows the outcome. On success the working database is open again.
  Result run();

  // Where the safety copy of the last run was kept; empty after a successful run.
  const QString& safetyCopy() const { return safetyCopy_; }

  // File removal, replaceable so that tests can make it fail.
  std::function<bool(const QString&)> removeFile;

 private:
  bool replaceNotebookFile();

  db::Database& office_;
  db::Database& notebook_;
  QString officeFolder_;
  QString notebookFolder_;
  QString safetyCopy_;
};
