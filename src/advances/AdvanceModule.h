#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

#include "db/DataModule.h"

namespace print {
class MemoryRows;
}

// What the list of advances is narrowed to: one counterpart (-1 for all) and the days from
// `from` to `to`, both included. A bound not given is open; one given as an invalid date (typed
// but no real day) matches nothing.
struct AdvanceFilter {
  int counterpart = -1;
  std::optional<QDate> from;
  std::optional<QDate> to;
};

// The data module of one kind of advance, listed joined with its counterpart's name, newest
// first.
class AdvanceModule : public db::DataModule {
  Q_OBJECT
 public:
  // The list's filter line for `filter`; its values are bound to the list and its count, so
  // only this module's own column names reach the SQL text.
  QString listFilter(const AdvanceFilter& filter);
  // The list's order line: newest first, then by the counterpart's name.
  QString listOrder() const;

  // The advance selected in the list (its current row), every column by name; none when the
  // list holds no advance.
  std::optional<db::Values> selectedAdvance() const;

  // The rows the list holds now, every one of them, for a printed listing; the list keeps
  // its current row.
  std::shared_ptr<print::MemoryRows> listedRows();

 protected:
  // `dateColumn` and `counterpartColumn` with the alias of the list's select.
  AdvanceModule(db::WorkingDatabase& wdb, db::EntityTable table, QString dateColumn,
                QString counterpartColumn, QObject* parent);

 private:
  QString dateColumn_;
  QString counterpartColumn_;
};
