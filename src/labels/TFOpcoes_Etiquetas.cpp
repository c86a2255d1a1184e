#include "labels/TFOpcoes_Etiquetas.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <memory>

#include "db/Format.h"
#include "db/Station.h"
#include "labels/SheetCheck.h"
#include "labels/TDmEtiquetas.h"
#include "labels/TQrEtiquetas.h"
#include "print/PageModelBuilder.h"
#include "print/RowSource.h"
#include "ui/DialogService.h"
#include "ui/TFUtil.h"
#include "ui_TFOpcoes_Etiquetas.h"

namespace {

const QString kAllowed = QStringLiteral("0123456789.,");

}  // namespace

TFOpcoes_Etiquetas::TFOpcoes_Etiquetas(const Station& station, db::Transaction& read,
                                       QWidget* parent)
    : QDialog(parent),
      station_(station),
      read_(read),
      ui_(std::make_unique<Ui::TFOpcoes_Etiquetas>()) {
  ui_->setupUi(this);
  ui_->EdTipo_Folha->addChoice(QStringLiteral("A4 (210 x 297 mm)"));
  ui_->EdTipo_Folha->addChoice(QStringLiteral("Carta (216 x 279 mm)"));
  ui_->EdTipo_Folha->addChoice(QStringLiteral("Outra"));
  // Must follow the order of LabelSheet::toLines() after the type: FormShow() fills and
  // validSheet() collects by position, so swapping two lengths here would exchange their values
  // without any parse error.
  numbers_ = {ui_->EdLargura,  ui_->EdAltura,     ui_->EdColunas,  ui_->EdEspaco_Col,
              ui_->EdLinhas,   ui_->EdEspaco_Lin, ui_->EdSuperior, ui_->EdInferior,
              ui_->EdEsquerda, ui_->EdDireita,    ui_->EdFonte};
  for (QLineEdit* field : std::as_const(numbers_)) field->installEventFilter(this);
  connect(ui_->EdTipo_Folha, &QComboBox::currentIndexChanged, this,
          &TFOpcoes_Etiquetas::EdTipo_FolhaChange);
  connect(ui_->BtAlterar, &QPushButton::clicked, this, &TFOpcoes_Etiquetas::BtAlterarClick);
  connect(ui_->BtVisualizar, &QPushButton::clicked, this, &TFOpcoes_Etiquetas::BtVisualizarClick);
  connect(ui_->BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFOpcoes_Etiquetas::~TFOpcoes_Etiquetas() = default;

void TFOpcoes_Etiquetas::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from the task bar: what was typed stays
  FormShow();
}

void TFOpcoes_Etiquetas::FormShow() {
  TFUtil::Coloca_KeyDown(this, ui_->EdTipo_Folha);
  QString error;
  std::optional<labels::LabelSheet> sheet = labels::readSheet(station_.dataFolder, &error);
  // The error is shown, then the form goes on with the standard values, so a damaged file can
  // still be replaced from here.
  if (!sheet) {
    TFUtil::Mensagem(true, error, nullptr, TFUtil::Kind::Error);
    sheet = labels::LabelSheet::standard();
  }
  const QStringList lines = sheet->toLines();
  const bool knownType = sheet->tipoFolha >= labels::A4 && sheet->tipoFolha <= labels::Outra;
  {
    // Signals are held back so that the change handler does not run before the number fields are
    // filled; it is called once at the end.
    const QSignalBlocker quiet(ui_->EdTipo_Folha);
    ui_->EdTipo_Folha->setCurrentIndex(knownType ? sheet->tipoFolha : -1);
  }
  for (int i = 0; i < numbers_.size(); ++i) numbers_[i]->setText(lines.value(i + 1));
  ui_->EdTipo_Folha->setFocus(Qt::OtherFocusReason);
  // Comes after the texts are set, since for A4 and Carta it replaces the width and height read
  // from the file.
  EdTipo_FolhaChange();
}

void TFOpcoes_Etiquetas::EdTipo_FolhaChange() {
  // No selection (-1) is handled like A4: 210 × 297 with both size fields locked.
  const int type = ui_->EdTipo_Folha->currentIndex();
  const bool other = type == labels::Outra;
  ui_->EdLargura->setEnabled(other);
  ui_->EdAltura->setEnabled(other);
  if (other) return;
  const bool letter = type == labels::Carta;
  ui_->EdLargura->setText(letter ? QStringLiteral("216,00") : QStringLiteral("210,00"));
  ui_->EdAltura->setText(letter ? QStringLiteral("279,00") : QStringLiteral("297,00"));
}

bool TFOpcoes_Etiquetas::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field && numbers_.contains(field)) {
    if (event->type() == QEvent::KeyPress) {
      const QString typed = static_cast<QKeyEvent*>(event)->text();
      // Digits and the two separators only; editing and moving keys pass.
      if (!typed.isEmpty() && typed.at(0).isPrint() && !kAllowed.contains(typed.at(0))) return true;
    } else if (event->type() == QEvent::FocusOut) {
      // Text that came without a key press, such as a paste from the menu, is caught here. The
      // event still goes on to the base class, so the focus moves normally.
      fixField(field);
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Only text that does not parse is replaced: "2,5" in EdColunas becomes "0", which checkSheet()
// then refuses, while an unreadable font size becomes a usable "10".
void TFOpcoes_Etiquetas::fixField(QLineEdit* field) {
  if (field == ui_->EdColunas || field == ui_->EdLinhas) {
    if (!labels::parseWhole(field->text())) field->setText(QStringLiteral("0"));
  } else if (field == ui_->EdFonte) {
    if (!labels::parseWhole(field->text())) field->setText(QStringLiteral("10"));
  } else if (!labels::parseDecimal(field->text())) {
    field->setText(QStringLiteral("0,00"));
  }
}

std::optional<labels::LabelSheet> TFOpcoes_Etiquetas::validSheet() {
  for (QLineEdit* field : std::as_const(numbers_)) fixField(field);
  QStringList lines{QString::number(ui_->EdTipo_Folha->currentIndex())};
  for (QLineEdit* field : std::as_const(numbers_)) lines << field->text();
  const std::optional<labels::LabelSheet> sheet = labels::LabelSheet::fromLines(lines);
  if (!sheet) return std::nullopt;  // every field was made a number above
  const labels::SheetProblem problem = labels::checkSheet(*sheet);
  QWidget* focus = ui_->EdColunas;
  if (problem.field == labels::SheetProblem::Field::Margins) focus = ui_->EdSuperior;
  if (problem.field == labels::SheetProblem::Field::Font) focus = ui_->EdFonte;
  if (TFUtil::Mensagem(!problem.isEmpty(), problem.text, focus, TFUtil::Kind::Information))
    return std::nullopt;
  return sheet;
}

void TFOpcoes_Etiquetas::BtAlterarClick() {
  if (!validSheet()) return;
  // validSheet() has already replaced unreadable fields, so the texts collected here parse again
  // when loaded; they are saved as they stand in the fields, not reformatted.
  QStringList lines{QString::number(ui_->EdTipo_Folha->currentIndex())};
  for (QLineEdit* field : std::as_const(numbers_)) lines << field->text();
  QString error;
  if (TFUtil::Mensagem(!labels::writeSheetLines(station_.dataFolder, lines, &error), error, nullptr,
                       TFUtil::Kind::Error))
    return;
  accept();
}

void TFOpcoes_Etiquetas::BtVisualizarClick() {
  const std::optional<labels::LabelSheet> sheet = validSheet();
  if (!sheet) return;
  TQrEtiquetas qr;
  qr.applySheet(*sheet);
  // A sheet of 3 × 7 asks for the samples numbered up to 21.
  const qint64 labels = qint64(sheet->linhas) * sheet->colunas;
  const db::RowSet samples = TDmEtiquetas::sampleLabels(read_, labels);
  // The samples are already in memory, so unlike a print run this preview writes no buffer rows.
  qr.report().setRows(std::make_shared<print::MemoryRows>(samples.columns, samples.rows));
  DialogService::instance().preview(std::make_shared<print::PageModelBuilder>(qr.report()), this);
  qr.report().setRows(nullptr);
}
