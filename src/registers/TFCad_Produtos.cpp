/*
 * Ties each input of the product edit form to a field of the products module, and adds a
 * commission proposal and a duplicate-code warning to what EditForm does. A key change in either
 * lookup leads to proposeCompanyCommission, which reads the company's row and overwrites the
 * commission input. Focus leaving the code input goes through eventFilter to EdCodigoExit, which
 * only warns, while validate is what holds back incomplete input. The company and category forms
 * are created on demand and kept for reuse.
 */
#include "registers/TFCad_Produtos.h"

#include <QFocusEvent>

#include "registers/RegisterContext.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmProdutos.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TFCad_Categorias.h"
#include "registers/TFCad_Representadas.h"
#include "ui/TFUtil.h"
#include "ui_TFCad_Produtos.h"

namespace {

// Callers read true as "the message was shown": validate stops on it, while EdCodigoExit ignores
// it because its message is mere advice.
bool information(bool condition, const QString& text, QWidget* control) {
  return TFUtil::Mensagem(condition, text, control, TFUtil::Kind::Information);
}

}  // namespace

TFCad_Produtos::TFCad_Produtos(const RegisterContext& ctx, QWidget* parent)
    : EditForm(ctx.station, ctx.produtos, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFCad_Produtos>()) {
  // The widgets exist only once setupUi has run, so every use of ui_ has to come after it.
  ui_->setupUi(this);
  setUpForm(ui_->Btconfirma, ui_->BtVoltar, ui_->EdRepresentada);
  ui_->EdRepresentada->setLookup(&ctx.representadas.lookup());
  ui_->EdCategoria->setLookup(&ctx.categorias.lookup());
  // The lookups first: loading a product shows its own commission, not its company's.
  bind(ui_->EdRepresentada, "cod_representada");
  bind(ui_->EdCategoria, "cod_categoria");
  bind(ui_->EdCodigo, "codigo");
  bind(ui_->EdCodigo_Barra, "codigo_barra");
  bind(ui_->EdDescricao, "descricao");
  bind(ui_->EdUnidade, "unidade");
  bind(ui_->EdMedidas, "medidas");
  bind(ui_->EdPreco, "preco");
  bind(ui_->EdPreco_Varejo, "preco_varejo");
  bind(ui_->EdEmbalagem, "embalagem");
  bind(ui_->EdIpi, "ipi");
  // Must stay below the two lookups: if the company's commission is 5 and the product's is 3, the
  // lookup proposes 5 first and this field then puts 3 back.
  bind(ui_->EdComissao, "comissao");
  bind(ui_->EdComissao_Vendedor, "comissao_vendedor");

  connect(ui_->EdRepresentada, &LookupChooser::keyChanged, this,
          &TFCad_Produtos::proposeCompanyCommission);
  connect(ui_->EdCategoria, &LookupChooser::keyChanged, this,
          &TFCad_Produtos::proposeCompanyCommission);
  // Without this, eventFilter would not see the field's FocusOut and the duplicate warning would
  // not run.
  ui_->EdCodigo->installEventFilter(this);

  connect(ui_->BtNova_Representada, &QAbstractButton::clicked, this, [this] {
    openFormToInsert(companyForm(), *ui_->EdRepresentada);
    proposeCompanyCommission();
  });
  connect(ui_->BtAlterar_Representada, &QAbstractButton::clicked, this, [this] {
    openFormToAlter(companyForm(), *ui_->EdRepresentada, false);
    proposeCompanyCommission();  // its commission may have changed
  });
  connect(ui_->BtNova_Categoria, &QAbstractButton::clicked, this,
          [this] { openFormToInsert(categoryForm(), *ui_->EdCategoria); });
  connect(ui_->BtAlterar_Categoria, &QAbstractButton::clicked, this,
          [this] { openFormToAlter(categoryForm(), *ui_->EdCategoria, false); });
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// forward declares that type.
TFCad_Produtos::~TFCad_Produtos() = default;

// Being a child of this form, the company form is deleted by Qt along with it, so the raw pointer
// needs no delete.
TFCad_Representadas& TFCad_Produtos::companyForm() {
  if (!companyForm_) companyForm_ = new TFCad_Representadas(ctx_, this);
  return *companyForm_;
}

TFCad_Categorias& TFCad_Produtos::categoryForm() {
  if (!categoryForm_) categoryForm_ = new TFCad_Categorias(ctx_, this);
  return *categoryForm_;
}

// Replaces whatever the commission input holds, a typed value included. With no company chosen
// (key -1), or when no row comes back for the key, the input keeps its value.
void TFCad_Produtos::proposeCompanyCommission() {
  const int company = ui_->EdRepresentada->key();
  if (company == -1) return;
  if (const auto row = ctx_.representadas.record(company))
    ui_->EdComissao->setValue(row->value("comissao").toDouble());
}

bool TFCad_Produtos::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->EdCodigo && event->type() == QEvent::FocusOut) {
    // A message box or a drop-down taking the focus is no leaving of the field.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Tabbing to the next field runs the check; switching to another window and back does not.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) EdCodigoExit();
  }
  // The event goes on to the base class even after the check, so the check itself does not swallow
  // it.
  return EditForm::eventFilter(watched, event);
}

void TFCad_Produtos::EdCodigoExit() {
  // The test is made for new products only, against the company chosen at that moment, whose key
  // is still -1 if none is.
  if (!inserting()) return;
  bool repeated = false;
  try {
    repeated = dataModule().Verifica_Campo_Duplicado("codigo", ui_->EdCodigo->text(), -1,
                                                     ui_->EdRepresentada->key());
  } catch (...) {
    return;  // only a warning: a failed test says nothing
  }
  information(repeated, QStringLiteral("Código digitado já existente."), ui_->EdCodigo);
}

// The && chain stops at the first lack, so one message appears at a time: with a company chosen
// but neither category nor code given, only the category is asked for.
bool TFCad_Produtos::validate() {
  return !information(ui_->EdRepresentada->key() == -1,
                      QStringLiteral("Você deve informar a representada do produto."),
                      ui_->EdRepresentada) &&
         !information(ui_->EdCategoria->key() == -1,
                      QStringLiteral("Você deve informar a categoria do produto."),
                      ui_->EdCategoria) &&
         !information(ui_->EdCodigo->text().trimmed().isEmpty(),
                      QStringLiteral("Você deve especificar o código do produto."),
                      ui_->EdCodigo) &&
         !information(ui_->EdDescricao->text().trimmed().isEmpty(),
                      QStringLiteral("Você deve informar a descrição do produto."),
                      ui_->EdDescricao);
}

QString TFCad_Produtos::successMessage() const {
  return QStringLiteral("Produto cadastrado com sucesso.");
}
