/*
 * Takes a register list to a modal label preview. Imprime_Etiquetas() asks for the start position,
 * reads and checks the sheet, copies the listed rows into records and hands them to
 * printRecords(), which fills the buffer and binds its rows to the report while the preview is
 * shown. Nothing is written to the buffer until the question is answered and the sheet has passed
 * its check.
 */
#include "labels/LabelRun.h"

#include <memory>

#include "db/DataModule.h"
#include "db/Station.h"
#include "labels/LabelLayout.h"
#include "labels/LabelSheet.h"
#include "labels/SheetCheck.h"
#include "labels/TFconfig_imp_etiquetas.h"
#include "print/PageModelBuilder.h"
#include "ui/DialogService.h"
#include "ui/TFUtil.h"

namespace labels {

namespace {

QString text(const db::RowSet& list, int row, const QString& column) {
  const QVariant v = list.value(row, column);
  return v.isNull() ? QString() : v.toString();
}

}  // namespace

QVector<LabelRecord> recordsOf(const db::RowSet& list, Content content) {
  QVector<LabelRecord> records;
  records.reserve(list.size());
  for (int row = 0; row < list.size(); ++row) {
    LabelRecord r;
    r.nome = text(list, row, "nome");
    r.endereco = text(list, row, "endereco");
    r.cidade = text(list, row, "cidade");
    r.estado = text(list, row, "estado");
    r.cep = text(list, row, "cep");
    // A Simple record leaves these fields empty; the buffer insert still sends them.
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

void printRecords(TDmEtiquetas& etiquetas, const LabelSheet& sheet, int start,
                  const QVector<LabelRecord>& records, LabelReport& report, QWidget* parent) {
  const std::unique_ptr<TDmEtiquetas::Run> run = etiquetas.Preenche(start, records);
  report.applySheet(sheet);
  report.report().setRows(run->rows());
  // Declared after `run`, so it is destroyed first: the report lets go of the rows before the run
  // and its query end, also when preview() throws.
  struct Unbind {
    print::Report& report;
    ~Unbind() { report.setRows(nullptr); }
  } unbind{report.report()};
  DialogService::instance().preview(std::make_shared<print::PageModelBuilder>(report.report()),
                                    parent);
}

void Imprime_Etiquetas(const Station& station, TDmEtiquetas& etiquetas, db::DataModule& module,
                       Content content, LabelReport& report, QWidget* parent) {
  if (module.listEmpty()) return;
  TFconfig_imp_etiquetas& ask = TFconfig_imp_etiquetas::of(parent);
  const std::optional<int> start = ask.Pergunta_Posicao();
  if (!start) return;
  QString error;
  // A missing file yields the standard sheet, so only an unreadable or damaged one stops the print
  // here.
  const std::optional<LabelSheet> sheet = readSheet(station.dataFolder, &error);
  if (!sheet) {
    TFUtil::Mensagem(true, error, nullptr, TFUtil::Kind::Error);
    return;
  }
  if (const SheetProblem problem = checkSheet(*sheet); !problem.isEmpty()) {
    TFUtil::Mensagem(true, problem.text, nullptr, TFUtil::Kind::Information);
    return;
  }
  // The records are copies, so moving the list afterwards does not change what is printed.
  const QVector<LabelRecord> records = recordsOf(module.listedRows(), content);
  // Walking the list to fill the buffer leaves it on its last row, where the panel's
  // selection then stands.
  module.moveToLastRow();
  printRecords(etiquetas, *sheet, *start, records, report, parent);
}

}  // namespace labels
