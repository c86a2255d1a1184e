#pragma once

#include <QStringList>

namespace db {

class Database;

// The password when a configuration file has no fourth line.
inline const QString kDefaultPassword = QStringLiteral("masterkey");

// Names the database from line 1 of a station configuration file and takes the password
// from its optional line 4 (older stations ignore that line).
void applyConnectionLines(Database& database, const QStringList& lines);

}  // namespace db
