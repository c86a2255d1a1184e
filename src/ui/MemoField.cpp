/*
 * Turns on tabChangesFocus, since QPlainTextEdit by default types a tab character.
 */
#include "ui/MemoField.h"

MemoField::MemoField(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }
