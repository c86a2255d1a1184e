#pragma once

#include <QDate>
#include <QHash>
#include <QString>

namespace db {
class WorkingDatabase;
}

// Synthetic data for the benchmarks: plausible, varied rows in bulk, the same rows for the same
// inputs (no randomness, only arithmetic on the row numbers).
namespace bench {

// Raise whenever the generator changes what it writes: cached databases of another version
// are not reused.
constexpr int kGeneratorVersion = 3;

// A representative's scale.
struct Scale {
  int sellers = 40;
  int clients = 20000;
  int companies = 20;
  int productsPerCompany = 500;
  int stations = 4;
  int months = 24;
  int itemsPerOrder = 5;
};

// Adds `sellers` sellers and `clients` clients (codes from 1) spread over them, every text
// column filled as a real client's would be, committed once at the end.
void addClients(db::WorkingDatabase& wdb, int clients, int sellers);

// Adds `companies` represented companies (keys from 1), one carrier, and `productsPerCompany`
// products of each, committed.
void addCompaniesAndProducts(db::WorkingDatabase& wdb, int companies, int productsPerCompany);

// Vales of every company and adiantamentos of every seller, a few a month over the months
// before `last` (inclusive), committed.
void addAdvances(db::WorkingDatabase& wdb, const Scale& scale, const QDate& last);

// Orders with their items, numbered from 1 on, spread over the stations, the clients (each
// order takes its client's seller) and the companies, dated over `scale.months` months up to
// the end of `last`'s month (one in fifty without a date), in the order they were taken: codes
// and dates rise together, as a representative's orders come in day after day, so a month's
// orders lie side by side in the table. About one order in forty starts a
// monthly series of 3 to 12 orders, as the order form makes them: consecutive codes of one
// station, one client and company, the same items, a month apart, num_grupo counted per
// station from 0 and num_pedido_grupo from 0. Successive add() calls go on where the last
// one stopped; a series never runs past the end of one call.
class OrderGenerator {
 public:
  // `total`: the orders all add() calls will make, spread over the months.
  OrderGenerator(const Scale& scale, const QDate& last, int total);

  // Adds `orders` orders, committed every few thousand, and sets the order counter of the
  // options to the last code.
  void add(db::WorkingDatabase& wdb, int orders);
  int lastCode() const { return next_ - 1; }

 private:
  Scale scale_;
  QDate first_;
  int days_;
  int total_;
  int next_ = 1;
  QHash<QChar, int> nextGroup_;
};

// The cached databases of a run, under `cacheRoot`, made on first use: the registers,
// advances and the first 10,000 orders; and the same with 100,000 orders.
struct DataSet {
  QString orders10k;
  QString orders100k;
  bool generated = false;  // false: reused from an earlier run
  double seconds = 0;      // generating or finding them
  QString folder;
};
DataSet dataSet(const QString& cacheRoot);

}  // namespace bench
