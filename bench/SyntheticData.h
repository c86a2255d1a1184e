#pragma once

namespace db {
class WorkingDatabase;
}

// Synthetic registers for the benchmarks: plausible, varied rows in bulk.
namespace bench {

// Adds `sellers` sellers and `clients` clients (codes from 1) spread over them, every text
// column filled as a real client's would be, committed once at the end.
void addClients(db::WorkingDatabase& wdb, int clients, int sellers);

}  // namespace bench
