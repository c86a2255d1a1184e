#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "BenchStation.h"

namespace bench {

// A small station of its own for the order document's benchmarks, in a temporary folder: the
// given template, one client, company, carrier and seller, a two-line letterhead and 1,000
// products. The document benchmarks need no synthetic data.
class DocumentStation {
 public:
  explicit DocumentStation(const QString& templatePath);

  OrderStation& station() { return *station_; }
  QString filePath(const QString& name) const { return dir_.filePath(name); }
  // Order `code` of station 1 with `items` items of distinct products.
  void addOrder(int code, int items);

 private:
  void exec(const QString& sql);

  QTemporaryDir dir_;
  std::unique_ptr<OrderStation> station_;
};

}  // namespace bench
