#pragma once

#include <QString>

// The embedded Firebird engine keeps its lock files in /tmp/firebird, which the server package
// makes for the firebird group alone (mode 770). A user outside that group cannot open even a
// database of their own there, so such a user's engine gets a private lock folder instead.
// Every process of that user makes the same choice, so they still see each other's locks.
namespace EngineLockFolder {

inline const QString kShared = QStringLiteral("/tmp/firebird");

// The folder FIREBIRD_LOCK should name: `own` when `shared` exists and this process cannot
// use it (not a folder, or no read, write and search rights); empty when the engine's own
// choice stands, or when FIREBIRD_LOCK is set already.
QString choose(const QString& shared, const QString& own);

// The private lock folder: ordalo/firebird in the user's state folder.
QString ownFolder();

// Applies choose(kShared, ownFolder()) before the first attachment: the folder is made,
// readable by the user alone, and named in FIREBIRD_LOCK. Returns the folder chosen, or empty.
QString apply();

}  // namespace EngineLockFolder
