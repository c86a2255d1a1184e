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

  bool operator==(const GridColumn&) const = default;
};

using GridLayout = QVector<GridColumn>;
