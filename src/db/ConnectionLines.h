#pragma once

#include <QStringList>

namespace db {

class Database;

// The password when a configuration file has no fourth line.
inline const QString kDefaultPassword = QStringLiteral("masterkey");

// Names the database from line 1 of a station configuration file, takes the password from
// its optional line 4, how many seconds to wait for the server when connecting from its
// optional line 5 (10 when absent or not a positive number), and how many seconds a call may
// wait for the server's answer from its optional line 6 (60 likewise). Older stations ignore
// them.
void applyConnectionLines(Database& database, const QStringList& lines);

}  // namespace db
