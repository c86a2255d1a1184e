#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

// The station's small text files, read by line number: Latin-1 text, CR/LF or LF line ends.
namespace StationConfig {

inline const QString kConfigFile = QStringLiteral("config.ini");
inline const QString kNotebookFile = QStringLiteral("nconfig.ini");
inline const QString kContactFile = QStringLiteral("contato.ini");

// The lines of a text file, without their line ends; nullopt when it cannot be read.
std::optional<QStringList> readLines(const QString& path);

// A configuration file (config.ini, nconfig.ini) of `folder`: line 1 the database, line 2
// ends in the station code, line 3 the data folder, optional line 4 the database password.
// nullopt when the file is missing or unreadable, has fewer than three lines, its line 2
// does not end in a digit (the station code) or its data folder is empty.
std::optional<QStringList> readConfiguration(const QString& folder, const QString& fileName);

// The last character of line 2 ("micro=3" and "3" both give '3').
QChar stationCode(const QStringList& lines);
// Line 3, ending in '/'.
QString dataFolder(const QStringList& lines);
// The lines a file may show to anyone: the password line is left out.
QStringList withoutPassword(const QStringList& lines);

// Makes the configuration file at `path`, read as `lines`, readable by its owner alone when it
// holds a password (a fourth line that is not blank). False when it holds one and others can
// still read it.
bool keepPasswordPrivate(const QString& path, const QStringList& lines);

// contato.ini of `folder`, padded to seven lines; nullopt when it does not exist.
std::optional<QStringList> readContact(const QString& folder);

// Writes `lines` to `path`, replacing it (a link planted there included, never followed);
// false when it cannot be written.
bool writeLines(const QString& path, const QStringList& lines);

// Writes `lines` to `path` readable by the user alone (0600), creating its folder private
// (0700) when missing. A symbolic link at `path` is replaced, never followed: its target stays
// untouched. False when it cannot be written, or when the folder is a link or another user's.
bool writePrivateLines(const QString& path, const QStringList& lines);

}  // namespace StationConfig
