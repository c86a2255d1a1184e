#pragma once

namespace db {
class WorkingDatabase;
}

// Synthetic registers for the benchmarks: plausible, varied rows in bulk.
namespace bench {

// Adds `sellers` sellers and `clients` clients (codes from 1) spread over them, every text
// column filled as a real client's would be, committed once at the end.
void addClients(db::WorkingDatabase& wdb, int clients, int sellers);

// Adds `companies` represented companies (keys from 1), one carrier, and `productsPerCompany`
// products of each, committed.
void addCompaniesAndProducts(db::WorkingDatabase& wdb, int companies, int productsPerCompany);

// Adds orders `firstCode` ... `firstCode + orders - 1`, spread over four station codes, over
// clients 1 ... `clients` and companies 1 ... `companies`, about ten a day back from today
// (one in fifty without a date), every tenth in a monthly
// series, each with `itemsPerOrder` items of its company's products; committed every few
// thousand rows.
void addOrders(db::WorkingDatabase& wdb, int firstCode, int orders, int itemsPerOrder, int clients,
               int companies, int productsPerCompany);

}  // namespace bench
