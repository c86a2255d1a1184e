#pragma once

#include <QString>
#include <functional>

namespace db {
class Database;
}

// Replaces the notebook's database file by a copy of the office database. The copy is made
// beside the notebook's file and renamed over it in one step, so the notebook's folder always
// holds a whole database; a safety copy of the notebook's file stays beside it until the new
// one is in place.
class NotebookRefresh {
 public:
  // `office` is the working database, `notebook` the export source; each folder holds its
  // database file (base.gdb, or Base.gdb when only that one exists).
  NotebookRefresh(db::Database& office, db::Database& notebook, QString officeFolder,
                  QString notebookFolder);

  // Refused: the folders given cannot be right (nothing was asked or touched).
  enum class Result { Cancelled, Refused, Failed, Done };

  // The safety copy's name in the notebook's folder.
  static inline const QString kSafetyName = QStringLiteral("base_anterior.gdb");

  // Checks the folders, counts the orders the notebook would lose and asks; shows the
  // outcome. On success the working database is open again.
  Result run();

  // The safety copy kept by the last run (named in its failure message); empty after a
  // successful run or when none was made.
  const QString& safetyCopy() const { return safetyCopy_; }

  // Puts the staged copy in place of the notebook's file in one step; replaceable so that
  // tests can make it fail or watch the folder at that moment.
  std::function<bool(const QString& staged, const QString& target)> replaceFile;

 private:
  QString refusal() const;
  bool confirmed();
  // Empty on success, else why it failed (the notebook's file is then as it was).
  QString replaceNotebookFile();

  db::Database& office_;
  db::Database& notebook_;
  QString officeFolder_;
  QString notebookFolder_;
  QString safetyCopy_;
};
