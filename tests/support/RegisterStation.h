#pragma once

#include <QStringList>
#include <QVariant>
#include <memory>

#include "app/AppObjects.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedShell.h"
#include "support/StationFixture.h"

namespace testsupport {

// A started station (plain, or a notebook working on its own copy) with its application
// objects, on a fresh database in a temporary folder. Its scripted dialogs and shell are
// installed before the station starts and stay while it lives; what start-up said is cleared.
class RegisterStation {
 public:
  // `micro` is the station code of config.ini's line 2.
  explicit RegisterStation(bool notebook = false, const QString& micro = "1");
  ~RegisterStation();

  ScriptedDialogs dialogs;
  ScriptedShell shell;

  AppObjects& app() { return *app_; }
  const StationFixture& folder() const { return folder_; }

  // Runs a statement on the working database, committed.
  void run(const QString& sql);
  // The first column of every row of a select, as the database reads now.
  QVariantList column(const QString& sql);
  QVariant scalar(const QString& sql) { return column(sql).value(0); }
  // Every row of every register table, each as one text, as the database reads now.
  QStringList snapshot();

 private:
  StationFixture folder_;
  std::unique_ptr<AppObjects> app_;
};

}  // namespace testsupport
