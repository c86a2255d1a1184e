#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// How the station runs for the whole session, decided once at start-up.
enum class StationMode {
  Plain,     // config.ini's database opens, no nconfig.ini
  Server,    // config.ini's database opens, nconfig.ini names a notebook's database
  Notebook,  // config.ini's database does not open: the station works on nconfig.ini's
};

// The station state that the main window holds and other screens read.
struct Station {
  static inline const QString kVersion = QStringLiteral("1.13.00");

  QString executableFolder;                // config.ini, nconfig.ini, contato.ini are here
  QString tracePath = defaultTracePath();  // start-up trace, rewritten at every start

  StationMode mode = StationMode::Plain;
  QChar micro;                                       // station code, the second key of every order
  QString dataFolder;                                // ends in '/'
  bool notebook = false;                             // yes only in notebook mode
  QStringList activeLines;                           // config.ini, or nconfig.ini on a notebook
  QStringList notebookLines;                         // nconfig.ini, loaded only in server mode
  bool packaging = false;                            // copy of opcoes.multiplicar_embalagem = 'S'
  QStringList contactLines = defaultContactLines();  // seven lines
  QString version = kVersion;

  // The maker's support contact, used when contato.ini is absent.
  static QStringList defaultContactLines();
  // The maker's name shown on the splash when contato.ini is absent.
  static QString makerName();
  // ordalo/ordalo_log2.txt in the user's state folder ($XDG_STATE_HOME, else ~/.local/state).
  static QString defaultTracePath();
};
