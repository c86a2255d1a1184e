#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QMetaObject>

#include "ui/InputField.h"

namespace db {
class LookupList;
}

// A drop-down over a lookup list (a data module's shared list of keys and texts); it holds
// the chosen row's key, -1 when nothing is chosen.
//
// Every chooser of one list shows that one model: a list reopened by its data module shows
// its new rows and names in all of them at once, each keeping its choice while the row is
// still there. The list's rows are read the first time a chooser needs them (its list shown,
// a key typed or set), not before; of a searchable list only the rows asked for, until the
// list is shown.
class LookupChooser : public QComboBox, public InputField {
  Q_OBJECT
 public:
  explicit LookupChooser(QWidget* parent = nullptr);

  // The list is not owned.
  void setLookup(db::LookupList* list);
  db::LookupList* lookupList() const { return list_; }

  int key() const;
  // Chooses the row with this key, reading the list first when it was not read yet; -1
  // (which reads nothing), or a key not in the list, chooses nothing.
  void setKey(int key);
  // Reads the list when it was not read yet, keeping the choice.
  void reload();

  bool isListOpen() const;

  void showPopup() override;

  InputKind inputKind() const override { return InputKind::Lookup; }
  void clearInput() override { setKey(-1); }

 signals:
  // The chosen key changed, by the user or by the program.
  void keyChanged(int key);
  void listOpened();
  void listClosed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void choiceChanged(int index);
  // Chooses the row of `key` in the list as it is now, without a signal of the box itself.
  void selectKey(int key);
  void announceKey();
  // Whether a key now belongs to the letters typed before it, as in any list of Qt's.
  bool continuesTyping() const;
  // Goes on with the box's own search of a list not searched in the database.
  void continueSearch(const QString& text);
  // Chooses the first entry that begins with the letters typed so far, asking the list.
  void searchFor(const QString& text);

  db::LookupList* list_ = nullptr;
  QMetaObject::Connection aboutToReset_;
  QMetaObject::Connection reset_;
  bool resetting_ = false;
  int keyBeforeReset_ = -1;
  int lastKey_ = -1;
  QString typed_;
  QElapsedTimer typing_;
};
