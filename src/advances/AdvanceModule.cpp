/*
 * Turns a filter into SQL text with bound values and hands out the rows of the open list, either
 * the current one or a copy of them all. The text and its values are produced together in
 * listFilter().
 */
#include "advances/AdvanceModule.h"

#include <QDateTime>
#include <QVariantMap>

#include "print/QueryRows.h"

AdvanceModule::AdvanceModule(db::WorkingDatabase& wdb, db::EntityTable table, QString dateColumn,
                             QString counterpartColumn, QObject* parent)
    : DataModule(wdb, std::move(table), parent),
      dateColumn_(std::move(dateColumn)),
      counterpartColumn_(std::move(counterpartColumn)) {}

QString AdvanceModule::listFilter(const AdvanceFilter& filter) {
  // A day's advances are stored with their time: the first day from its midnight is in, the
  // midnight after the last day is out.
  QString text;
  // A placeholder is added to the text and to this map in the same branch, so the two stay in
  // step.
  QVariantMap values;
  if (filter.counterpart != -1) {
    // Each piece starts with " and ", so the text must follow an existing condition.
    text += QStringLiteral(" and %1 = :f_contraparte").arg(counterpartColumn_);
    values.insert("f_contraparte", filter.counterpart);
  }
  const QString nothing = QStringLiteral(" and 1 = 0");
  if (filter.from) {
    if (filter.from->isValid()) {
      text += QStringLiteral(" and %1 >= :f_data_1").arg(dateColumn_);
      values.insert("f_data_1", filter.from->startOfDay());
    } else {
      text += nothing;
    }
  }
  if (filter.to) {
    if (filter.to->isValid()) {
      text += QStringLiteral(" and %1 < :f_data_2").arg(dateColumn_);
      // With 10 March as the last day the bound is 11 March at midnight, exclusive, so an advance
      // made at 23:59 on the 10th is still listed.
      values.insert("f_data_2", filter.to->addDays(1).startOfDay());
    } else {
      text += nothing;
    }
  }
  setListFilterValues(values);
  return text;
}

QString AdvanceModule::listOrder() const {
  // listOrderLine counts from 1 and the list from 0, hence the - 1.
  return entity().listLines.value(entity().listOrderLine - 1);
}

std::optional<db::Values> AdvanceModule::selectedAdvance() const {
  // Covers a closed list, an empty one and one with no current row, so the loop below reads a real
  // row.
  if (!Qy_lista.isOpen() || Qy_lista.isEmpty() || Qy_lista.currentRow() < 0) return std::nullopt;
  db::Values advance;
  for (int c = 0; c < Qy_lista.columnCount(); ++c)
    advance.insert(Qy_lista.columnName(c), Qy_lista.value(Qy_lista.currentRow(), c));
  return advance;
}

std::shared_ptr<print::MemoryRows> AdvanceModule::listedRows() { return print::copyRows(Qy_lista); }
