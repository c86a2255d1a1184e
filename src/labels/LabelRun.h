#pragma once

#include <QVector>

#include "labels/TDmEtiquetas.h"

class QWidget;
struct Station;

namespace db {
class DataModule;
struct RowSet;
}  // namespace db

namespace labels {

class LabelReport;
struct LabelSheet;

enum class Content {
  Simple,    // name, address, city, state, postal code
  Complete,  // the client's code, district, phone, CGC, state registration and seller too
};

// The labels of the rows of a register list, in the list's order.
QVector<LabelRecord> recordsOf(const db::RowSet& list, Content content);

// Prints `records` from label position `start` (1 for the first) of the sheet: blank rows for
// the positions before it and the labels go into the buffer of `etiquetas`, which is read back
// in name order into the modal preview.
void printRecords(TDmEtiquetas& etiquetas, const LabelSheet& sheet, int start,
                  const QVector<LabelRecord>& records, LabelReport& report, QWidget* parent);

// What a register's label button does: nothing for an empty list; otherwise asks the start
// position, reads the sheet and prints the list's labels with `report`.
void Imprime_Etiquetas(const Station& station, TDmEtiquetas& etiquetas, db::DataModule& module,
                       Content content, LabelReport& report, QWidget* parent);

}  // namespace labels
