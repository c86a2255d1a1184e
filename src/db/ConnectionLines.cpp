/*
 * Turns the lines of a station's configuration file into settings of the database object, with a
 * default where an optional line is missing or unusable.
 */
#include "db/ConnectionLines.h"

#include "db/Database.h"

namespace db {

void applyConnectionLines(Database& database, const QStringList& lines) {
  // value() gives an empty string past the end, so a short list needs no length check.
  database.setDatabaseName(lines.value(0).trimmed());
  database.setUserName(QStringLiteral("sysdba"));
  const QString password = lines.value(3).trimmed();
  database.setPassword(password.isEmpty() ? kDefaultPassword : password);
  bool whole = false;
  const int timeout = lines.value(4).trimmed().toInt(&whole);
  // "10s", "0" and "-5" all lead to the default.
  database.setConnectTimeout(whole && timeout > 0 ? timeout : Database::kDefaultConnectTimeout);
  const int answer = lines.value(5).trimmed().toInt(&whole);
  database.setAnswerTimeout(whole && answer > 0 ? answer : Database::kDefaultAnswerTimeout);
}

}  // namespace db
