#pragma once

#include <QString>
#include <exception>

// Where the station keeps config.ini and the files beside it (nconfig.ini, contato.ini, the
// grid layouts, the window's place). An installation made by the run command has config.ini
// beside the executable and keeps it there. Without one (the program installed in /usr/bin by
// its package) each user gets a station of their own: its configuration in the user's XDG
// config folder, its data folder and database in the user's XDG data folder.
struct StationPlace {
  QString folder;             // holds config.ini
  bool userStation = false;   // the user's own station in the XDG folders
  QString dataFolder;         // a user's station: its data folder
  QString sharedFilesFolder;  // the shipped files: share/ordalo beside or above the executable

  static StationPlace locate(const QString& executableFolder);

  // A user's station without its config.ini is created with the set-up's defaults (station 1,
  // a new database from the schema); nothing that exists is touched. True when it was made
  // now. Throws as StationSetup::create does.
  bool createIfMissing() const;

  // The one line the first window shows once the station was made: where its files are.
  QString createdNotice() const;
  // What the user reads when createIfMissing() failed with `error`.
  QString failureText(const std::exception& error) const;
};
