#pragma once

#include <QTemporaryDir>
#include <QVariant>
#include <memory>

#include "app/AppObjects.h"

namespace testsupport {

// A started station (plain, or a notebook working on its own copy) with its application
// objects, on a fresh database in a temporary folder.
class RegisterStation {
 public:
  explicit RegisterStation(bool notebook = false);
  ~RegisterStation();

  AppObjects& app() { return *app_; }

  // Runs a statement on the working database, committed.
  void run(const QString& sql);
  // The first column of every row of a select, as the database reads now.
  QVariantList column(const QString& sql);
  QVariant scalar(const QString& sql) { return column(sql).value(0); }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<AppObjects> app_;
};

}  // namespace testsupport
