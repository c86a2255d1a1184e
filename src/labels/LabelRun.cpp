#include "labels/LabelRun.h"

#include <memory>

#include "db/DataModule.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Station.h"
#include "db/Transaction.h"
#include "labels/LabelLayout.h"
#include "labels/LabelSheet.h"
#include "labels/SheetCheck.h"
#include "labels/TFconfig_imp_etiquetas.h"
#include "print/PageModelBuilder.h"
#include "ui/DialogService.h"
#include "ui/TFUtil.h"

namespace labels {

namespace {

QString text(const db::Query& list, int row, const QString& column) {
  const QVariant v = list.value(row, column);
  return v.isNull() ? QString() : v.toString();
}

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

void insert(db::Query& q, const LabelRecord& r) {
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

QVector<LabelRecord> recordsOf(db::Query& list, Content content) {
  QVector<LabelRecord> records;
  if (!list.isOpen()) return records;
  list.fetchAll();
  records.reserve(list.rowCount());
  for (int row = 0; row < list.rowCount(); ++row) {
    LabelRecord r;
    r.nome = text(list, row, "nome");
    r.endereco = text(list, row, "endereco");
    r.cidade = text(list, row, "cidade");
    r.estado = text(list, row, "estado");
    r.cep = text(list, row, "cep");
    if (content == Content::Complete) {
      r.cod = text(list, row, "cod_cliente");
      r.bairro = text(list, row, "bairro");
      r.cgc = text(list, row, "cgc");
      r.fone = text(list, row, "fone");
      r.inscr_est = text(list, row, "insc_est");
      r.vendedor = text(list, row, "vendedor");
    }
    records << r;
  }
  return records;
}

void printRecords(db::Database& database, const LabelSheet& sheet, int start,
                  const QVector<LabelRecord>& records, LabelReport& report, QWidget* parent) {
  db::Transaction run(database, db::Transaction::Mode::ReadCommittedWrite);
  // Declared before the queries, so that it ends the run after they are gone.
  struct RollBack {
    db::Transaction& tr;
    ~RollBack() {
      try {
        tr.rollback();
      } catch (...) {
        // A lost connection took the rows with it.
      }
    }
  } rollBack{run};

  db::Query ins(run, kInsert);
  for (int i = 1; i < start; ++i) insert(ins, LabelRecord{});
  for (const LabelRecord& r : records) insert(ins, r);

  db::Query buffer(run, kRead);
  buffer.open();
  report.applySheet(sheet);
  report.report().setQuery(buffer);
  struct Unbind {
    print::Report& report;
    ~Unbind() { report.setRows(nullptr); }
  } unbind{report.report()};
  DialogService::instance().preview(std::make_shared<print::PageModelBuilder>(report.report()),
                                    parent);
}

void Imprime_Etiquetas(const Station& station, db::DataModule& module, Content content,
                       LabelReport& report, QWidget* parent) {
  db::Query& list = module.Qy_lista;
  if (!list.isOpen() || list.isEmpty()) return;
  TFconfig_imp_etiquetas& ask = TFconfig_imp_etiquetas::of(parent);
  const std::optional<int> start = ask.Pergunta_Posicao();
  if (!start) return;
  QString error;
  const std::optional<LabelSheet> sheet = readSheet(station.dataFolder, &error);
  if (!sheet) {
    TFUtil::Mensagem(true, error, nullptr, TFUtil::Kind::Error);
    return;
  }
  if (const SheetProblem problem = checkSheet(*sheet); !problem.isEmpty()) {
    TFUtil::Mensagem(true, problem.text, nullptr, TFUtil::Kind::Information);
    return;
  }
  printRecords(module.workingDatabase().Db, *sheet, *start, recordsOf(list, content), report,
               parent);
}

}  // namespace labels
