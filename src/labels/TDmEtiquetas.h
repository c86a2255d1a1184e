#pragma once

#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

#include "db/RowSet.h"

namespace db {
class Database;
class Transaction;
}  // namespace db
namespace print {
class RowSource;
}

namespace labels {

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

}  // namespace labels

// Data module of the label buffer imprimir_etiquetas: it owns the buffer's statements. A
// print run's rows live in a transaction of that run alone, so no other station ever sees
// them and they are gone when the run ends, however it ends.
class TDmEtiquetas : public QObject {
  Q_OBJECT
 public:
  class Run;

  explicit TDmEtiquetas(db::Database& database, QObject* parent = nullptr);

  // Writes `start` − 1 blank positions, then `labels`, and opens the buffer read back in name
  // order: the blank positions come first, as their names are empty. The rows are dropped
  // when the returned run ends.
  std::unique_ptr<Run> Preenche(int start, const QVector<labels::LabelRecord>& labels);

  // The sample labels a sheet of `labels` positions shows, by number.
  static db::RowSet sampleLabels(db::Transaction& read, qint64 labels);

 private:
  db::Database& database_;
};

class TDmEtiquetas::Run {
 public:
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // The run's labels for the label report; valid while the run lives.
  std::shared_ptr<print::RowSource> rows() const;

 private:
  friend class TDmEtiquetas;
  struct Impl;
  explicit Run(db::Database& database);
  std::unique_ptr<Impl> impl_;
};
