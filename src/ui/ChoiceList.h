#pragma once

#include <QComboBox>

#include "ui/InputField.h"

// A drop-down list of fixed texts, each with an optional code that is what gets stored
// ("Atacado" / "A"). No choice is index -1 with an empty text.
class ChoiceList : public QComboBox, public InputField {
  Q_OBJECT
 public:
  explicit ChoiceList(QWidget* parent = nullptr);

  void addChoice(const QString& text, const QVariant& code = {});
  // The code of the chosen text (the text itself when it has none); null when none chosen.
  QVariant code() const;
  // Chooses the text with this code (or this text); nothing when there is none.
  void setCode(const QVariant& code);

  bool isListOpen() const;

  void showPopup() override;

  InputKind inputKind() const override { return InputKind::DropDown; }
  void clearInput() override { setCurrentIndex(-1); }
};

// Called once a drop-down's list shows: its chosen row is highlighted, so that Down goes to
// the row after it; with nothing chosen no row is, and Down goes to the first.
void highlightChosenRow(QComboBox* combo);
