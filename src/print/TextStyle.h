#pragma once

#include <QString>

namespace print {

// The font of a report text. Arial is what the layouts name; where it is missing the system
// substitutes a metric-compatible face (Liberation Sans).
struct Font {
  QString family = QStringLiteral("Arial");
  double pointSize = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool operator==(const Font&) const = default;
};

// The layouts' usual font: Arial at `pointSize`, bold or not.
inline Font arial(double pointSize, bool bold = false) {
  Font f;
  f.pointSize = pointSize;
  f.bold = bold;
  return f;
}

enum class Align { Left, Center, Right };

}  // namespace print
