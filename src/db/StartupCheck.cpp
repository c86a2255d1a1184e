/*
 * Opens and closes an aggregate whose value is never read, so an empty clientes passes too.
 */
#include "db/StartupCheck.h"

#include "db/Query.h"

namespace db {

void checkDatabaseAnswers(Transaction& read) {
  Query test(read, {QStringLiteral("select max(cod_cliente) as cod_cliente"),
                    QStringLiteral("from clientes")});
  test.open();
  test.close();
}

}  // namespace db
