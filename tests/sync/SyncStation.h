#pragma once

// A station at the office with a notebook's database beside it (server-connected mode), both
// on the embedded engine, and plain access to either database file for the tests.

#include <QStringList>
#include <QVariant>
#include <memory>

#include "app/AppObjects.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedShell.h"
#include "support/StationFixture.h"
#include "support/TestDatabase.h"

namespace testsupport {

class SyncStation {
 public:
  // `notebookDatabase` names the export source; empty: the fixture's notebook database.
  explicit SyncStation(const QString& notebookDatabase = {});
  ~SyncStation();

  ScriptedDialogs dialogs;
  ScriptedShell shell;
  StationFixture folder;
  QString office;
  QString notebook;

  AppObjects& app() { return *app_; }

 private:
  std::unique_ptr<AppObjects> app_;
};

// An order of the notebook, not exported, with a comment and a billing date when given.
QString orderInsert(int code, const QString& micro, const QString& billing = "null",
                    const QString& exportado = "N");
QString itemInsert(int code, const QString& micro, int product, double price, double quantity);

}  // namespace testsupport
