#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include "ui/DialogService.h"

class QKeyEvent;
class QWidget;
class ListGrid;
namespace db {
class Database;
}

// The screen utilities every window shares: conditional messages, clearing a form, the
// keyboard conventions (Enter moves on, Delete/Backspace empties a chooser, Escape closes
// the window) and the bracketing of a list refresh. One hidden instance per application
// carries the key handler.
class TFUtil : public QObject {
  Q_OBJECT
 public:
  using Kind = DialogService::Kind;

  static TFUtil& instance();

  // When `condition` holds: shows `text` (unless blank) with the title of `kind` and the
  // button "OK", then focuses `control` when it is an input field (not a check box, radio
  // or push button). Returns `condition`.
  static bool Mensagem(bool condition, const QString& text, QWidget* control, Kind kind);
  static QString titleOf(Kind kind);

  // Empties every input control of `window`, inside panels too; lookups get key -1.
  // Buttons, labels and grids are left alone.
  static void Limpa_Campos(QWidget* window);

  // Installs the keyboard conventions on `window` unless `guard` (one of its own controls)
  // already carries the mark -1. Every control with mark 0 gets mark -1; input controls,
  // check boxes, radio buttons and push buttons get Tab_KeyDown as their key handler.
  // Controls with mark 1 or 2 (and what a mark-1 panel holds) are never touched.
  static void Coloca_KeyDown(QWidget* window, QWidget* guard);

  // The key handler for a key pressed in `control`; true when the key was used up.
  static bool Tab_KeyDown(QWidget* control, QKeyEvent* event);

  // Empties a drop-down or lookup whose list is closed; other controls are left alone.
  static void Fecha_Combos(QWidget* control);

  // Detach a grid from its data while its list is reopened, and attach it again (repaint,
  // enable). Errors are ignored.
  static void Fecha_Grid(ListGrid* grid);
  static void Abre_Grid(ListGrid* grid);

  // Saves the data folder into a ZIP archive the user chooses (the database file alone when
  // `databaseOnly`), and puts one back. Both return 0 when the user cancelled, 1 when it
  // failed, 2 when it succeeded; after 1 or 2 `database` is closed. A failure says why after
  // its error. The backup first ends a backup lock a dead copy left on the database.
  static int Faz_Backup(db::Database& database, const QString& dataFolder, bool databaseOnly,
                        const QDate& today = QDate::currentDate());
  // All or nothing (see DataFolderRestore), and never while other stations are attached to
  // the database.
  static int Restaurar_Backup(db::Database& database, const QString& dataFolder);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TFUtil();
};
