/*
 * Binds the selection's values to a query by name; the filter text must already be in it.
 */
#include "reports/OrderSelection.h"

#include "db/Query.h"

namespace reports {

void OrderSelection::bind(db::Query& query) const {
  for (auto it = values.cbegin(); it != values.cend(); ++it) query.setParam(it.key(), it.value());
}

}  // namespace reports
