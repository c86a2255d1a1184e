#include "labels/TDmEtiquetas.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "db/WriteScope.h"
#include "print/QueryRows.h"

namespace {

const QStringList kInsert = {
    "insert into imprimir_etiquetas (cod, nome, endereco, bairro, cidade, estado, cep, fone,",
    "  cgc, inscr_est, vendedor)",
    "values (:cod, :nome, :endereco, :bairro, :cidade, :estado, :cep, :fone, :cgc, :inscr_est,",
    "  :vendedor)",
};

// Only the rows this run wrote: rows another program left behind are none of its business.
// Blank positions sort first among the empty names, so they take the positions before the
// start.
const QStringList kRead = {
    "select * from imprimir_etiquetas",
    "where rdb$record_version = current_transaction",
    "order by nome, endereco, cidade, estado, cep, cod",
};

void insert(db::Query& q, const labels::LabelRecord& r) {
  q.setParam("cod", r.cod);
  q.setParam("nome", r.nome);
  q.setParam("endereco", r.endereco);
  q.setParam("bairro", r.bairro);
  q.setParam("cidade", r.cidade);
  q.setParam("estado", r.estado);
  q.setParam("cep", r.cep);
  q.setParam("fone", r.fone);
  q.setParam("cgc", r.cgc);
  q.setParam("inscr_est", r.inscr_est);
  q.setParam("vendedor", r.vendedor);
  q.execute();
}

}  // namespace

struct TDmEtiquetas::Run::Impl {
  explicit Impl(db::Database& database)
      : run(database, db::Transaction::Mode::ReadCommittedWrite) {}

  db::Transaction run;
  // Never committed: declared before the statements, it ends the run after they are gone.
  db::WriteScope rollBack{run};
  db::Query ins{run, kInsert};
  db::Query buffer{run, kRead};
};

TDmEtiquetas::Run::Run(db::Database& database) : impl_(std::make_unique<Impl>(database)) {}

TDmEtiquetas::Run::~Run() = default;

std::shared_ptr<print::RowSource> TDmEtiquetas::Run::rows() const {
  return std::make_shared<print::QueryRows>(impl_->buffer);
}

db::RowSet TDmEtiquetas::sampleLabels(db::Transaction& read, qint64 labels) {
  db::Query samples(read, {"select * from etiquetas", "where cod <= :labels", "order by cod"});
  samples.setParam("labels", labels);
  samples.open();
  return db::readAll(samples);
}

TDmEtiquetas::TDmEtiquetas(db::Database& database, QObject* parent)
    : QObject(parent), database_(database) {}

std::unique_ptr<TDmEtiquetas::Run> TDmEtiquetas::Preenche(
    int start, const QVector<labels::LabelRecord>& labels) {
  std::unique_ptr<Run> run(new Run(database_));
  for (int i = 1; i < start; ++i) insert(run->impl_->ins, labels::LabelRecord{});
  for (const labels::LabelRecord& r : labels) insert(run->impl_->ins, r);
  run->impl_->buffer.open();
  return run;
}
