/*
 * Shows the advances of one kind, with filters by counterpart and date and buttons for the receipt
 * and the listing. The base class works the grid and the insert, alter and delete buttons, and
 * obtains its query parts from buildFilter() and buildOrder(), which pass the fields' contents to
 * the module. Printing the listing is left to a derived class through printListing().
 */
#include "advances/AdvancePanel.h"

#include "advances/AdvanceKind.h"
#include "advances/AdvanceModule.h"
#include "advances/AdvancesContext.h"
#include "advances/TFRecibo.h"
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

// The module is fetched twice, for the base class and for module_; both calls return the same
// object held by the context.
AdvancePanel::AdvancePanel(const AdvancesContext& ctx, const AdvanceKind& kind, QWidget* parent)
    : RegisterListPanel(ctx.station, kind.module(ctx), parent),
      ctx_(ctx),
      kind_(kind),
      module_(kind.module(ctx)),
      ui_(std::make_unique<Ui::AdvancePanel>()) {
  ui_->setupUi(this);
  ui_->GbLista->setTitle(kind.listCaption);
  ui_->LbContraparte->setText(kind.filterLabel);
  // The grid finds its data by these field names, so they must match the columns of the module's
  // list.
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
  // Runs on every call, unlike the lookup binding above, so the list is queried again each time.
  refresh();
}

QString AdvancePanel::buildFilter() const {
  // A date that is typed but is no real date narrows the list to nothing.
  const auto bound = [](const DateField* field) -> std::optional<QDate> {
    // Three cases are kept apart: a blank field gives no bound, a real date gives that date, and
    // anything else gives an invalid QDate, which the module turns into a condition that matches
    // nothing.
    if (field->isBlank()) return std::nullopt;
    return field->hasDate() ? field->date() : QDate();
  };
  AdvanceFilter filter;
  // The key is passed on as it is; the module reads -1 as all counterparts.
  filter.counterpart = ui_->EdContraparte->key();
  filter.from = bound(ui_->EdData1);
  filter.to = bound(ui_->EdData2);
  return module_.listFilter(filter);
}

QString AdvancePanel::buildOrder() const { return module_.listOrder(); }

QString AdvancePanel::deleteConfirmation() const {
  return QStringLiteral("Você realmente deseja excluir este adiantamento?");
}

void AdvancePanel::BtReciboClick() {
  const std::optional<db::Values> advance = module_.selectedAdvance();
  if (!advance) return;
  // When the counterpart is not the payer, the receipt dialog gets an empty name. The value comes
  // from the selected row of the list, not from a new query.
  const QString payer = kind_.payerIsCounterpart ? advance->value("nome").toString() : QString();
  ctx_.recibo().Abre(payer, advance->value("valor").toDouble());
}

void AdvancePanel::BtListagemClick() {
  if (listEmpty()) return;
  printListing();
}
