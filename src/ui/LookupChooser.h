#pragma once

#include <QComboBox>
#include <QVector>
#include <utility>

#include "ui/InputField.h"

namespace db {
class Query;
}

// A drop-down bound to a lookup list (a query of a data module) by a key column and a
// display column; it holds the chosen row's key, -1 when nothing is chosen.
//
// The items are read again from the list whenever the list opens, on setKey() and on
// reload(), so a list reopened by its data module shows its new rows and names. The
// chosen row also becomes the list query's current row, as openers read it from there.
class LookupChooser : public QComboBox, public InputField {
  Q_OBJECT
 public:
  explicit LookupChooser(QWidget* parent = nullptr);

  // The list is not owned; it is opened when found closed.
  void setLookup(db::Query* list, const QString& keyColumn, const QString& displayColumn);
  db::Query* lookupList() const { return list_; }

  int key() const;
  // Chooses the row with this key after reading the list again; -1 (which reads nothing),
  // or a key not in the list, chooses nothing.
  void setKey(int key);
  // Reads the list again, keeping the chosen key when it is still there.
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

 private:
  using Entry = std::pair<int, QString>;
  QVector<Entry> readList();
  void choiceChanged(int index);
  void positionList(int index);

  db::Query* list_ = nullptr;
  QString keyColumn_;
  QString displayColumn_;
  QVector<Entry> entries_;
  int lastKey_ = -1;
};
