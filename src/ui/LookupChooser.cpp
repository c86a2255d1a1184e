#include "ui/LookupChooser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "db/LookupList.h"
#include "ui/ChoiceList.h"

LookupChooser::LookupChooser(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setCurrentIndex(-1);
  connect(this, &QComboBox::currentIndexChanged, this, &LookupChooser::choiceChanged);
  // The list window is a child window of its own: watch it to tell when the list closes,
  // whichever way it was closed.
  view()->window()->installEventFilter(this);
}

void LookupChooser::setLookup(db::LookupList* list) {
  const int before = key();
  disconnect(aboutToReset_);
  disconnect(reset_);
  list_ = list;
  if (!list_) return;
  {
    // A box given a model chooses its first row: the choice stays what it was.
    const QSignalBlocker block(this);
    setModel(list_);  // shared: the box does not own it
    selectKey(before);
  }
  // The box's own handling of a reset runs first and may move the choice; the key held
  // before is chosen again afterwards, and only a real change is announced.
  aboutToReset_ = connect(list_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
    keyBeforeReset_ = key();
    resetting_ = true;
  });
  reset_ = connect(list_, &QAbstractItemModel::modelReset, this, [this] {
    {
      const QSignalBlocker block(this);
      selectKey(keyBeforeReset_);
    }
    resetting_ = false;
    announceKey();
  });
  announceKey();
}

int LookupChooser::key() const {
  const int index = currentIndex();
  return index < 0 ? -1 : itemData(index).toInt();
}

void LookupChooser::selectKey(int key) {
  setCurrentIndex(key == -1 || !list_ ? -1 : list_->rowOf(key));
}

void LookupChooser::reload() {
  if (list_) list_->fill();
}

void LookupChooser::setKey(int key) {
  if (key != -1 && list_) list_->ensureKey(key);
  selectKey(key);
}

void LookupChooser::choiceChanged(int) {
  if (!resetting_) announceKey();
}

void LookupChooser::announceKey() {
  const int now = key();
  if (now != lastKey_) {
    lastKey_ = now;
    emit keyChanged(now);
  }
}

bool LookupChooser::isListOpen() const { return view()->isVisible(); }

void LookupChooser::showPopup() {
  typed_.clear();
  reload();
  QComboBox::showPopup();
  highlightChosenRow(this);
  emit listOpened();
}

void LookupChooser::keyPressEvent(QKeyEvent* event) {
  // Typing the first letters of a name, or moving by arrow keys, needs the rows.
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      reload();
      break;
    default:
      if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        if (list_ && list_->isSearchable()) {
          searchFor(event->text());
          return;
        }
        reload();
        // A space typed right after letters is part of the name sought ("INDUSTRIA L"); only
        // a space on its own opens the list, as in any box of Qt's.
        const bool inName = event->key() == Qt::Key_Space && continuesTyping();
        typing_.start();
        if (inName) {
          continueSearch(event->text());
          return;
        }
      }
  }
  QComboBox::keyPressEvent(event);
}

bool LookupChooser::continuesTyping() const {
  return typing_.isValid() && typing_.elapsed() <= QApplication::keyboardInputInterval();
}

void LookupChooser::continueSearch(const QString& text) {
  // The list's view holds the letters typed so far, as the box's own search left them.
  QAbstractItemView* list = view();
  list->setCurrentIndex(model()->index(currentIndex(), modelColumn()));
  const int before = currentIndex();
  list->keyboardSearch(text);
  const int row = list->currentIndex().row();
  if (row != -1 && row != before) {
    setCurrentIndex(row);
    emit activated(row);
  }
}

void LookupChooser::searchFor(const QString& text) {
  // Letters typed in quick succession make one search.
  if (!continuesTyping()) typed_.clear();
  typed_ += text;
  const int row = list_->find(typed_);
  typing_.start();
  if (row != -1 && row != currentIndex()) {
    setCurrentIndex(row);
    emit activated(row);
  }
}

void LookupChooser::focusInEvent(QFocusEvent* event) {
  // Letters typed on coming back begin a new search.
  typed_.clear();
  QComboBox::focusInEvent(event);
}

void LookupChooser::wheelEvent(QWheelEvent* event) {
  reload();
  QComboBox::wheelEvent(event);
}

bool LookupChooser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view()->window() && event->type() == QEvent::Hide) emit listClosed();
  return QComboBox::eventFilter(watched, event);
}
