#pragma once

#include <QStringList>
#include <QVariant>
#include <memory>

#include "app/AppObjects.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedShell.h"
#include "support/StationFixture.h"

namespace testsupport {

// How a started station works: alone on its database, as a notebook on its own copy, or at
// the office with a notebook's database beside it (the export's source).
enum class StationKind { Plain, Notebook, ServerConnected };

// What TestStation starts, set one option at a time:
//   TestStation st(StationOptions().withKind(StationKind::Notebook).withSeed(seed::orderDesk()));
struct StationOptions {
  StationKind kind = StationKind::Plain;
  // The station code of config.ini's line 2.
  QString micro = "1";
  // ServerConnected: the notebook database the export reads; empty: the folder's own.
  QString notebookDatabase;
  // Statements run on the working database once the station has started, committed one by one
  // (a named seed of Seeds.h, or a test's own).
  QStringList seed;

  StationOptions& withKind(StationKind value) {
    kind = value;
    return *this;
  }
  StationOptions& withMicro(const QString& value) {
    micro = value;
    return *this;
  }
  StationOptions& withNotebookDatabase(const QString& value) {
    notebookDatabase = value;
    return *this;
  }
  StationOptions& withSeed(const QStringList& value) {
    seed = value;
    return *this;
  }
};

// A started station with its application objects, on fresh embedded databases in a temporary
// folder. Its scripted dialogs and shell are installed before the station starts and stay
// while it lives; what start-up said is cleared.
class TestStation {
 public:
  explicit TestStation(const StationOptions& options = {});
  ~TestStation();

  ScriptedDialogs dialogs;
  ScriptedShell shell;

  AppObjects& app() { return *app_; }
  StationFixture& folder() { return folder_; }
  const StationFixture& folder() const { return folder_; }
  // The database files of the office and of the notebook (the notebook's only where the
  // station has one).
  QString office() const { return office_; }
  QString notebook() const { return notebook_; }

  // Runs a statement on the working database, committed.
  void run(const QString& sql);
  void run(const QStringList& statements);
  // The first column of every row of a select, as the database reads now.
  QVariantList column(const QString& sql);
  QVariant scalar(const QString& sql) { return column(sql).value(0); }
  // Every row of every register table, each as one text, as the database reads now.
  QStringList snapshot();

 private:
  StationFixture folder_;
  QString office_;
  QString notebook_;
  std::unique_ptr<AppObjects> app_;
};

}  // namespace testsupport
