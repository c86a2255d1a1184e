#include "BenchStation.h"

#include <QElapsedTimer>
#include <algorithm>

#include "db/WorkingDatabase.h"

namespace bench {

double best(int runs, const std::function<void()>& work) {
  double t = 1e300;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer clock;
    clock.start();
    work();
    t = std::min(t, clock.nsecsElapsed() / 1e6);
  }
  return t;
}

namespace {

Station stationOne(const QString& dataFolder) {
  Station s;
  s.micro = QLatin1Char('1');
  s.dataFolder = dataFolder;
  return s;
}

}  // namespace

OrderStation::OrderStation(const QString& path, const QString& dataFolder)
    : station(stationOne(dataFolder)),
      clientes(new db::WorkingDatabase, [path] { return QStringList{path}; }),
      wdb(clientes.workingDatabase()),
      pedidos(wdb, [] { return QStringList(); }) {}

}  // namespace bench
