#include "advances/AdvancePanel.h"

#include "advances/AdvanceKind.h"
#include "advances/AdvancesContext.h"
#include "advances/TFRecibo.h"
#include "db/DataModule.h"
#include "ui_AdvancePanel.h"

namespace {

GridColumn column(const QString& field, const QString& title, int width,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                  const QString& format = {}) {
  GridColumn c;
  c.field = field;
  c.title = title;
  c.width = width;
  c.alignment = alignment;
  c.format = format;
  return c;
}

}  // namespace

AdvancePanel::AdvancePanel(const AdvancesContext& ctx, const AdvanceKind& kind, QWidget* parent)
    : RegisterListPanel(ctx.station, kind.module(ctx), parent),
      ctx_(ctx),
      kind_(kind),
      ui_(std::make_unique<Ui::AdvancePanel>()) {
  ui_->setupUi(this);
  ui_->GbLista->setTitle(kind.listCaption);
  ui_->LbContraparte->setText(kind.filterLabel);
  setUpPanel(ui_->GrProces, ui_->LbTotal,
             {column("data", "Data", 70, Qt::AlignHCenter | Qt::AlignVCenter, "dd/mm/yyyy"),
              column("nome", kind.nameHeading, 300),
              column("valor", "Valor", 90, Qt::AlignRight | Qt::AlignVCenter, "#,##0.00")},
             ui_->BtInserir, ui_->BtAlterar, ui_->BtExcluir);
  addLookupFilter(ui_->EdContraparte);
  addTextFilter(ui_->EdData1);
  addTextFilter(ui_->EdData2);
  connect(ui_->BtRecibo, &QAbstractButton::clicked, this, &AdvancePanel::BtReciboClick);
  connect(ui_->BtListagem, &QAbstractButton::clicked, this, &AdvancePanel::BtListagemClick);
}

AdvancePanel::~AdvancePanel() = default;

void AdvancePanel::inicializa() {
  // The panel is built with the main window, before the database may be reached: its
  // lookup is bound to its list when the panel is first shown.
  if (!lookupSet_) {
    ui_->EdContraparte->setLookup(&kind_.counterparts(ctx_));
    lookupSet_ = true;
  }
  refresh();
}

QString AdvancePanel::buildFilter() const {
  // Values reach the query as bound parameters. A date that is typed but is no real date
  // lists nothing. A day ends where the next one starts, so 23:59:59 and its fractions
  // are in and the next midnight is out.
  QString filter;
  QVariantMap values;
  if (const int key = ui_->EdContraparte->key(); key != -1) {
    filter += QStringLiteral(" and %1 = :f_contraparte").arg(kind_.counterpartFilter);
    values.insert("f_contraparte", key);
  }
  const QString nothing = QStringLiteral(" and 1 = 0");
  if (!ui_->EdData1->isBlank()) {
    if (ui_->EdData1->hasDate()) {
      filter += QStringLiteral(" and %1 >= :f_data_1").arg(kind_.dateColumn);
      values.insert("f_data_1", ui_->EdData1->date().startOfDay());
    } else {
      filter += nothing;
    }
  }
  if (!ui_->EdData2->isBlank()) {
    if (ui_->EdData2->hasDate()) {
      filter += QStringLiteral(" and %1 < :f_data_2").arg(kind_.dateColumn);
      values.insert("f_data_2", ui_->EdData2->date().addDays(1).startOfDay());
    } else {
      filter += nothing;
    }
  }
  db::DataModule& module = dataModule();
  for (db::Query* q : {&module.Qy_lista, &module.Qy_Count}) {
    q->clearParams();
    for (auto it = values.cbegin(); it != values.cend(); ++it) q->setParam(it.key(), it.value());
  }
  return filter;
}

QString AdvancePanel::buildOrder() const { return kind_.order; }

QString AdvancePanel::deleteConfirmation() const {
  return QStringLiteral("Você realmente deseja excluir este adiantamento?");
}

void AdvancePanel::BtReciboClick() {
  if (listEmpty()) return;
  const QString payer = kind_.payerIsCounterpart ? list().asString("nome") : QString();
  ctx_.recibo().Abre(payer, list().asDouble("valor"));
}

void AdvancePanel::BtListagemClick() {
  if (listEmpty()) return;
  printListing();
}
