#include "ui/LookupChooser.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "db/Query.h"
#include "ui/ChoiceList.h"

LookupChooser::LookupChooser(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setCurrentIndex(-1);
  connect(this, &QComboBox::currentIndexChanged, this, &LookupChooser::choiceChanged);
  // The list window is a child window of its own: watch it to tell when the list closes,
  // whichever way it was closed.
  view()->window()->installEventFilter(this);
}

void LookupChooser::setLookup(db::Query* list, const QString& keyColumn,
                              const QString& displayColumn) {
  list_ = list;
  keyColumn_ = keyColumn;
  displayColumn_ = displayColumn;
  entries_.clear();
  reload();
}

int LookupChooser::key() const {
  const int index = currentIndex();
  return index < 0 ? -1 : itemData(index).toInt();
}

QVector<LookupChooser::Entry> LookupChooser::readList() {
  QVector<Entry> entries;
  if (!list_) return entries;
  if (!list_->isOpen()) list_->open();
  const int keyCol = list_->columnIndex(keyColumn_);
  const int textCol = list_->columnIndex(displayColumn_);
  if (keyCol < 0 || textCol < 0) return entries;
  for (int row = 0;; ++row) {
    if (row >= list_->rowCount() && (list_->atEnd() || list_->fetchMore(256) == 0)) break;
    entries.append({list_->value(row, keyCol).toInt(), list_->value(row, textCol).toString()});
  }
  return entries;
}

void LookupChooser::reload() {
  const int before = key();
  QVector<Entry> entries = readList();
  if (entries != entries_) {
    entries_ = std::move(entries);
    const QSignalBlocker block(this);
    // The items go in as one new model: added one by one, 20,000 clients take seconds.
    QList<QStandardItem*> items;
    items.reserve(entries_.size());
    for (const Entry& e : entries_) {
      auto* item = new QStandardItem(e.second);
      item->setData(e.first, Qt::UserRole);
      items << item;
    }
    auto* model = new QStandardItemModel(0, items.isEmpty() ? 1 : 0, this);
    if (!items.isEmpty()) model->appendColumn(items);
    setModel(model);  // the previous model, a child of this box, goes with it
    setCurrentIndex(findData(before));
  }
  positionList(currentIndex());
  if (key() != before) {
    lastKey_ = key();
    emit keyChanged(lastKey_);
  }
}

void LookupChooser::setKey(int key) {
  if (key != -1) reload();
  setCurrentIndex(key == -1 ? -1 : findData(key));
}

void LookupChooser::choiceChanged(int index) {
  positionList(index);
  const int now = key();
  if (now != lastKey_) {
    lastKey_ = now;
    emit keyChanged(now);
  }
}

void LookupChooser::positionList(int index) {
  if (!list_ || index < 0 || !list_->isOpen()) return;
  const int keyCol = list_->columnIndex(keyColumn_);
  const int wanted = itemData(index).toInt();
  // Items follow the list's rows, unless the list was reopened with other rows since.
  if (list_->value(index, keyCol).toInt() == wanted)
    list_->setCurrentRow(index);
  else
    list_->locate(keyColumn_, wanted);
}

bool LookupChooser::isListOpen() const { return view()->isVisible(); }

void LookupChooser::showPopup() {
  reload();
  QComboBox::showPopup();
  highlightChosenRow(this);
  emit listOpened();
}

bool LookupChooser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view()->window() && event->type() == QEvent::Hide) emit listClosed();
  return QComboBox::eventFilter(watched, event);
}
