#pragma once

#include <QLineEdit>

#include "ui/InputField.h"

// Single-line text that converts what is typed to upper or lower case, with a length limit
// (QLineEdit::maxLength). Text put by the program is kept as given.
class TextField : public QLineEdit, public InputField {
  Q_OBJECT
 public:
  enum class CharCase { Normal, Upper, Lower };
  // For .ui files, whose dynamic properties cannot hold this class's enum.
  Q_PROPERTY(bool upperCase READ isUpperCase WRITE setUpperCase)
  Q_PROPERTY(bool lowerCase READ isLowerCase WRITE setLowerCase)

  explicit TextField(QWidget* parent = nullptr);
  TextField(CharCase charCase, int maxLength, QWidget* parent = nullptr);

  CharCase charCase() const { return charCase_; }
  void setCharCase(CharCase charCase);
  bool isUpperCase() const { return charCase_ == CharCase::Upper; }
  bool isLowerCase() const { return charCase_ == CharCase::Lower; }
  void setUpperCase(bool on) { setCharCase(on ? CharCase::Upper : CharCase::Normal); }
  void setLowerCase(bool on) { setCharCase(on ? CharCase::Lower : CharCase::Normal); }

  InputKind inputKind() const override { return InputKind::Text; }
  void clearInput() override { clear(); }

  // The text in the given case; a letter whose other case does not exist in Latin-1 (the
  // database's character set) stays as it is.
  static QString convertCase(const QString& text, CharCase charCase);

 private:
  void convertTyped(const QString& text);

  CharCase charCase_ = CharCase::Normal;
};
