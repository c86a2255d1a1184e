#pragma once

#include <QString>
#include <QVector>

class QWidget;
struct Station;

namespace db {
class Database;
class DataModule;
class Query;
}  // namespace db

namespace labels {

class LabelReport;
struct LabelSheet;

// One label as the buffer imprimir_etiquetas holds it; all empty texts is a blank position.
struct LabelRecord {
  QString cod;
  QString nome;
  QString endereco;
  QString bairro;
  QString cidade;
  QString estado;
  QString cep;
  QString fone;
  QString cgc;
  QString inscr_est;
  QString vendedor;
};

enum class Content {
  Simple,    // name, address, city, state, postal code
  Complete,  // the client's code, district, phone, CGC, state registration and seller too
};

// The labels of every row of an open register list, in the list's order; the list's current
// row stays where it was.
QVector<LabelRecord> recordsOf(db::Query& list, Content content);

// Prints `records` from label position `start` (1 for the first) of the sheet: blank rows for
// the positions before it and the labels go into the buffer, which is read back in name order
// into the modal preview. The rows live in a transaction of this run alone: no other station
// ever sees them, and they are gone when the run ends, however it ends.
void printRecords(db::Database& database, const LabelSheet& sheet, int start,
                  const QVector<LabelRecord>& records, LabelReport& report, QWidget* parent);

// What a register's label button does: nothing for an empty list; otherwise reads the sheet,
// asks the start position and prints the list's labels with `report`.
void Imprime_Etiquetas(const Station& station, db::DataModule& module, Content content,
                       LabelReport& report, QWidget* parent);

}  // namespace labels
