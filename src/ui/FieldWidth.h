#pragma once

#include <QString>

class QLineEdit;

namespace ui {

// The width `field` needs to show `text` whole in its font, with its frame, margins and the
// buttons at its sides.
int fieldWidthFor(const QLineEdit& field, const QString& text);

// The widest text a mask lets the user type: a digit or letter at each place ('W' and '0',
// the widest of each in common fonts) and the mask's literals.
QString widestMaskedText(const QString& mask);

}  // namespace ui
