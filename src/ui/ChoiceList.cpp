/*
 * A combo box that starts with no choice and translates between the chosen row and its stored
 * code. Both directions fall back to the item's text when no code matches or exists.
 */
#include "ui/ChoiceList.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

ChoiceList::ChoiceList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setCurrentIndex(-1);
}

void ChoiceList::addChoice(const QString& text, const QVariant& code) {
  const int before = currentIndex();
  addItem(text, code);
  if (before < 0) setCurrentIndex(-1);  // adding the first item must not choose it
}

QVariant ChoiceList::code() const {
  const int index = currentIndex();
  if (index < 0) return {};
  const QVariant code = itemData(index);
  return code.isValid() ? code : QVariant(itemText(index));
}

void ChoiceList::setCode(const QVariant& code) {
  int index = code.isValid() ? findData(code) : -1;
  // Codes are tried before texts, so "A" finds the item coded "A" before one that reads "A"; an
  // unknown code clears the choice.
  if (index < 0 && code.isValid()) index = findText(code.toString());
  setCurrentIndex(index);
}

bool ChoiceList::isListOpen() const { return view() && view()->isVisible(); }

void ChoiceList::showPopup() {
  QComboBox::showPopup();
  highlightChosenRow(this);
}

void highlightChosenRow(QComboBox* combo) {
  QAbstractItemView* list = combo->view();
  if (!list || !list->selectionModel()) return;
  const QModelIndex chosen =
      combo->model()->index(combo->currentIndex(), combo->modelColumn(), combo->rootModelIndex());
  if (!chosen.isValid()) {
    // Clearing also drops the current index, not just the selection, so Down starts at the first
    // row.
    list->selectionModel()->clear();
    return;
  }
  list->selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::ClearAndSelect);
  list->scrollTo(chosen);
}
