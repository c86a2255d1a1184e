#include "registers/TFCad_Clientes.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <limits>

#include "db/Station.h"
#include "registers/RegisterContext.h"
#include "registers/RegisterParts.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmRepresentadas_Clientes.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Vendedores.h"
#include "ui/FocusInView.h"
#include "ui/ListGrid.h"
#include "ui/MaskedField.h"
#include "ui/TFUtil.h"
#include "ui_TFCad_Clientes.h"

namespace {

const QString kAtivo = QStringLiteral("ATIVO");
const QString kInativo = QStringLiteral("INATIVO");
const QString kProtesto = QStringLiteral("PROTESTO");
const QString kEmAnalise = QStringLiteral("EM ANÁLISE");

bool information(bool condition, const QString& text, QWidget* control) {
  return TFUtil::Mensagem(condition, text, control, TFUtil::Kind::Information);
}

// Codes are typed as digits and '.', and must still read as a whole number.
void acceptCodeKeys(QLineEdit* field) {
  field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), field));
}

}  // namespace

TFCad_Clientes::TFCad_Clientes(const RegisterContext& ctx, QWidget* parent)
    : EditForm(ctx.station, ctx.clientes, parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFCad_Clientes>()),
      codes_(ctx.representadas_clientes) {
  ui_->setupUi(this);
  setUpForm(ui_->Btconfirma, ui_->BtVoltar, ui_->EdNome, ui_->EdCidade, ui_->EdEstado);
  // The fields are taller than a notebook's screen: they scroll, the buttons stay in view.
  ui::keepFocusInView(ui_->ScDados);
  acceptCodeKeys(ui_->EdCodigo);
  acceptCodeKeys(ui_->EdCod_Cliente_Representada);
  ui_->EdVendedor->setLookup(&ctx.vendedores.lookup());
  ui_->EdRepresentada->setLookup(&ctx.representadas.lookup());
  ui_->CbTipo->addChoice(QStringLiteral("Atacado"), QStringLiteral("A"));
  ui_->CbTipo->addChoice(QStringLiteral("Varejo"), QStringLiteral("V"));
  codes_.showListIn(*ui_->GrRepresentadas);
  // The code's column is as wide as its title, which would otherwise be cut.
  const QString codeTitle = QStringLiteral("Código do Cliente na Representada");
  const int codeWidth = std::max(
      200,
      ui_->GrRepresentadas->horizontalHeader()->fontMetrics().horizontalAdvance(codeTitle) + 24);
  ui_->GrRepresentadas->setBuiltInLayout(
      {registers::textColumn("representada", "Representada", 280),
       registers::textColumn("cod_cliente_representada", codeTitle, codeWidth)});

  registers::bindAddressFields(*this, *ui_);
  bind(ui_->EdCodigo, "cod_cliente");
  bind(ui_->EdFantasia, "fantasia");
  bind(ui_->EdVendedor, "cod_vendedor");
  bind(ui_->EdComprador, "comprador");
  bind(ui_->EdRamo, "ramo");
  bind(ui_->EdFax, "fax");
  bind(ui_->EdSuframa, "suframa");
  for (const char* n : {"2", "3"}) {
    const QString s = QString::fromLatin1(n);
    bind(findChild<QWidget*>("EdEndereco" + s), "endereco" + s);
    bind(findChild<QWidget*>("EdBairro" + s), "bairro" + s);
    bind(findChild<QWidget*>("EdCep" + s), "cep" + s);
    bind(findChild<QWidget*>("EdCidade" + s), "cidade" + s);
    bind(findChild<QWidget*>("EdEstado" + s), "estado" + s);
  }

  connect(ui_->BtNovo_Vendedor, &QAbstractButton::clicked, this,
          [this] { openFormToInsert(sellerForm(), *ui_->EdVendedor); });
  connect(ui_->BtAlterar_Vendedor, &QAbstractButton::clicked, this,
          [this] { openFormToAlter(sellerForm(), *ui_->EdVendedor, true); });
  connect(ui_->BtMesmo_Endereco2, &QAbstractButton::clicked, this, [this] { copyAddress(2); });
  connect(ui_->BtMesmo_Endereco3, &QAbstractButton::clicked, this, [this] { copyAddress(3); });
  connect(ui_->BtAdicionar_Representada, &QAbstractButton::clicked, this,
          &TFCad_Clientes::BtAdicionar_RepresentadaClick);
  connect(ui_->BtExcluir_Representada, &QAbstractButton::clicked, this,
          &TFCad_Clientes::BtExcluir_RepresentadaClick);
  // The codes added since the form opened are not committed: a lost connection discards
  // them, and the list must not go on showing them as if they would be saved with the client.
  // Read again once the error that reported the loss is over.
  connect(&codes_.workingDatabase(), &db::WorkingDatabase::pendingWritesLost, this,
          &TFCad_Clientes::relistAfterLoss, Qt::QueuedConnection);
}

void TFCad_Clientes::relistAfterLoss() {
  if (!isVisible()) return;
  try {
    listCompanyCodes();
  } catch (const db::DbError&) {
    // The server is still away: the next action reports it and connects again.
  }
}

TFCad_Clientes::~TFCad_Clientes() = default;

TFCad_Vendedores& TFCad_Clientes::sellerForm() {
  if (!sellerForm_) sellerForm_ = new TFCad_Vendedores(ctx_, this);
  return *sellerForm_;
}

int TFCad_Clientes::provisionalCode() const {
  // Below zero, where no saved client is (codes below zero are refused): station n gives -n,
  // and station 0, whose -0 would be client 0, gives -10. Start-up accepts only a digit.
  const int digit = ctx_.station.micro.digitValue();
  return digit > 0 ? -digit : -10;
}

void TFCad_Clientes::setStatus(const QString& status) {
  // Exclusive radio buttons cannot all be unchecked: an unknown status checks none.
  const std::pair<QRadioButton*, QString> buttons[] = {{ui_->RbAtivo, kAtivo},
                                                       {ui_->RbInativo, kInativo},
                                                       {ui_->RbProtesto, kProtesto},
                                                       {ui_->RbEm_Analise, kEmAnalise}};
  for (const auto& [button, value] : buttons) button->setAutoExclusive(false);
  for (const auto& [button, value] : buttons) button->setChecked(value == status);
  for (const auto& [button, value] : buttons) button->setAutoExclusive(true);
}

QString TFCad_Clientes::status() const {
  if (ui_->RbAtivo->isChecked()) return kAtivo;
  if (ui_->RbInativo->isChecked()) return kInativo;
  if (ui_->RbProtesto->isChecked()) return kProtesto;
  return kEmAnalise;
}

void TFCad_Clientes::Carrega_Campos(bool externo, int key, const db::Values& values) {
  EditForm::Carrega_Campos(externo, key, values);
  const auto value = [&values](const QString& column) { return values.value(column); };
  const QVariant birth = value("data_nascimento");
  ui_->EdData_Nasc->setDate(birth.isNull() ? QDate() : birth.toDate());
  ui_->EdObs->setText(value("obs").toString());
  setStatus(value("status").toString());
  ui_->CbTipo->setCurrentIndex(-1);  // a type other than "A" and "V" shows none
  ui_->CbTipo->setCode(value("tipo").toString().trimmed());
  listCompanyCodes();
}

void TFCad_Clientes::Limpa_Campos() {
  EditForm::Limpa_Campos();
  // The greatest code the column holds has no next one: the field is left for the user.
  const int greatest = dataModule().Get_Max();
  ui_->EdCodigo->setText(greatest < std::numeric_limits<int>::max() ? QString::number(greatest + 1)
                                                                    : QString());
  setStatus(kAtivo);
  for (TextField* city : {ui_->EdCidade2, ui_->EdCidade3})
    city->setText(QStringLiteral("PORTO ALEGRE"));
  for (TextField* state : {ui_->EdEstado2, ui_->EdEstado3}) state->setText(QStringLiteral("RS"));
  ui_->EdCodigo->setFocus(Qt::OtherFocusReason);
  setCodigo_Atual(provisionalCode());
  ui_->PageControl->setCurrentIndex(0);
  listCompanyCodes();
}

db::Values TFCad_Clientes::fieldValues() const {
  db::Values values = EditForm::fieldValues();
  // validate() let only a whole number through.
  values.insert("cod_cliente", ui_->EdCodigo->text().toInt());
  // Null for no date; TDmClientes also stores dates up to 01/01/1900 as null.
  const QDate birth = ui_->EdData_Nasc->date();
  values.insert("data_nascimento", birth.isValid() ? QVariant(birth.startOfDay()) : QVariant());
  values.insert("obs", ui_->EdObs->text());
  values.insert("status", status());
  values.insert("tipo", ui_->CbTipo->code());
  return values;
}

void TFCad_Clientes::showEvent(QShowEvent* event) {
  if (event->spontaneous()) {  // restored from the task bar: the page and focus stay
    EditForm::showEvent(event);
    return;
  }
  ui_->PageControl->setCurrentIndex(0);
  ui_->EdCodigo->setEnabled(inserting());  // a saved client keeps its code
  EditForm::showEvent(event);
  if (inserting()) ui_->EdCodigo->setFocus(Qt::OtherFocusReason);
}

bool TFCad_Clientes::validate() {
  if (inserting()) {
    bool whole = false;
    const int code = ui_->EdCodigo->text().toInt(&whole);
    if (information(!whole || code < 0,
                    QStringLiteral("Você deve informar um número válido para o código do cliente."),
                    ui_->EdCodigo))
      return false;
    if (information(dataModule().Verifica_Campo_Duplicado("cod_cliente", QString::number(code),
                                                          Codigo_Atual()),
                    QStringLiteral("O código informado para o cliente já pertence a outro, troque "
                                   "de código e tente novamente."),
                    ui_->EdCodigo))
      return false;
  }
  if (!registers::nameGiven(ui_->EdNome, QStringLiteral("Você deve informar o nome do cliente.")))
    return false;
  if (information(ui_->EdVendedor->key() == -1,
                  QStringLiteral("Você deve informar o nome do vendedor."), ui_->EdVendedor))
    return false;
  // An empty date field (no digit typed) means no birth date.
  if (information(!ui_->EdData_Nasc->isBlank() && !ui_->EdData_Nasc->hasDate(),
                  QStringLiteral("Você deve informar uma data válida."), ui_->EdData_Nasc))
    return false;
  return !information(ui_->CbTipo->currentIndex() == -1,
                      QStringLiteral("Você deve informar o tipo do cliente."), ui_->CbTipo);
}

QString TFCad_Clientes::successMessage() const {
  return QStringLiteral("Cliente cadastrado com sucesso.");
}

void TFCad_Clientes::written(int key, bool alter) {
  if (alter) {
    try {
      codes_.workingDatabase().Trans_Representadas_Clientes.commit();
    } catch (...) {
      // The client row is saved; the codes per company keep their last committed state.
    }
    return;
  }
  codes_.Troca_Cod_Cliente(true, Codigo_Atual(), key);
}

void TFCad_Clientes::keyPressEvent(QKeyEvent* event) {
  // F1 and F2 switch the pages from any field that leaves them alone.
  if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_F2) {
    ui_->PageControl->setCurrentIndex(event->key() == Qt::Key_F1 ? 0 : 1);
    return;
  }
  EditForm::keyPressEvent(event);
}

void TFCad_Clientes::done(int result) {
  try {
    codes_.workingDatabase().Trans_Representadas_Clientes.rollback();
  } catch (...) {
    // Nothing is left to drop when the transaction was already gone.
  }
  EditForm::done(result);
}

void TFCad_Clientes::listCompanyCodes() {
  TFUtil::Fecha_Grid(ui_->GrRepresentadas);
  const int count = codes_.Atualiza_Lista_Representadas_Clientes(Codigo_Atual());
  TFUtil::Abre_Grid(ui_->GrRepresentadas);
  ui_->LbTotal->setText(QString::number(count));
}

void TFCad_Clientes::BtAdicionar_RepresentadaClick() {
  const int company = ui_->EdRepresentada->key();
  if (information(company == -1, QStringLiteral("Você deve informar a representada."),
                  ui_->EdRepresentada))
    return;
  if (information(codes_.Verifica_Campo_Duplicado("cod_representada", QString::number(company), -1,
                                                  Codigo_Atual()),
                  QStringLiteral("Esta representada já pertence a este cliente."),
                  ui_->EdRepresentada))
    return;
  QLineEdit* field = ui_->EdCod_Cliente_Representada;
  if (information(field->text().trimmed().isEmpty(),
                  QStringLiteral("Você deve informar o código do cliente na representada."), field))
    return;
  bool whole = false;
  const int code = field->text().trimmed().toInt(&whole);
  if (information(
          !whole,
          QStringLiteral(
              "Você deve informar um número válido para o código do cliente na representada."),
          field))
    return;
  codes_.Insere_Altera_Representada_Cliente(false, false,
                                            {{"cod_representada", company},
                                             {"cod_cliente", Codigo_Atual()},
                                             {"cod_cliente_representada", code}},
                                            -1);
  listCompanyCodes();
}

void TFCad_Clientes::BtExcluir_RepresentadaClick() {
  if (codes_.listEmpty()) return;
  using DS = DialogService;
  if (DS::instance().message(
          DS::Kind::Confirmation, TFUtil::titleOf(DS::Kind::Confirmation),
          QStringLiteral("Você realmente deseja excluir esta representada do cliente?"),
          DS::Buttons::YesNo, this) != DS::Button::Yes)
    return;
  codes_.Deleta_Representada_Cliente(false, codes_.currentKey());
  listCompanyCodes();
}

void TFCad_Clientes::copyAddress(int group) {
  const QString s = QString::number(group);
  for (const char* field : {"EdEndereco", "EdBairro", "EdCep", "EdCidade", "EdEstado"}) {
    const QString source = QString::fromLatin1(field);
    auto* from = findChild<QLineEdit*>(source);
    auto* to = findChild<QLineEdit*>(source + s);
    if (auto* masked = qobject_cast<MaskedField*>(from))
      to->setText(masked->text());  // with its blanks, as MaskedField reads
    else
      to->setText(from->text());
  }
}
