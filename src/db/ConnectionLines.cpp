#include "db/ConnectionLines.h"

#include "db/Database.h"

namespace db {

void applyConnectionLines(Database& database, const QStringList& lines) {
  database.setDatabaseName(lines.value(0).trimmed());
  database.setUserName(QStringLiteral("sysdba"));
  const QString password = lines.value(3).trimmed();
  database.setPassword(password.isEmpty() ? kDefaultPassword : password);
}

}  // namespace db
