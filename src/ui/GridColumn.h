#pragma once

#include <QString>
#include <QVector>
#include <Qt>

// One column of a list grid: the query column it shows and how.
struct GridColumn {
  QString field;  // query column, any case
  QString title;
  int width = 64;  // pixels
  bool visible = true;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  QString
      format;  // "#,##0.00", "dd/mm/yyyy", ...; empty shows the value as it is (ui::formatValue)
  // A value that must never show cut, because a cut one reads as another (codes, numbers,
  // dates): the column is never narrower than `widest` or, when that is empty, than the
  // widest value its format shows (money to -9.999.999,99, a date, a date and its time), and
  // it widens to the values it shows. A column with a format always keeps its values whole.
  bool whole = false;
  QString widest{};

  bool keepsWhole() const { return whole || !format.isEmpty(); }

  bool operator==(const GridColumn&) const = default;
};

using GridLayout = QVector<GridColumn>;
