#pragma once

#include <QString>
#include <functional>

class AdvancesContext;
class EditForm;
class QWidget;

namespace db {
class LookupList;
}  // namespace db
class AdvanceModule;

// Everything that sets the two advance screens apart: advances with represented companies
// (vales) and advances to sellers (adiantamentos).
struct AdvanceKind {
  QString key;                 // "cod_vale"
  QString counterpartColumn;   // "cod_representada"
  QString listCaption;         // of the list's group
  QString filterLabel;         // of the counterpart filter
  QString formLabel;           // of the counterpart field in the edit form
  QString nameHeading;         // of the name column in the grid and the listing
  QString insertHint;          // of the quick insert button
  QString alterHint;           // of the quick alter button
  QString missingCounterpart;  // message when no counterpart is chosen
  bool payerIsCounterpart;     // the receipt starts with the counterpart's name as payer

  std::function<AdvanceModule&(const AdvancesContext&)> module;
  // The counterparts to choose from: all of them, by name.
  std::function<db::LookupList&(const AdvancesContext&)> counterparts;
  // The counterpart register's edit form, for the quick buttons.
  std::function<EditForm*(const AdvancesContext&, QWidget* parent)> makeCounterpartForm;

  static const AdvanceKind& vales();
  static const AdvanceKind& adiantamentos();
};
