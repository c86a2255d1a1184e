#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "app/AppObjects.h"

namespace testsupport {

// A started station with its own folder and station code, on a database the Firebird server
// serves: what each of two stations of one office has.
struct ServerStation {
  ServerStation(const QString& database, const QString& password, const QString& micro);

  QTemporaryDir dir;
  std::unique_ptr<AppObjects> app;
};

}  // namespace testsupport
