/*
 * Edits the order letterhead in a dialog and stores it only on confirmation. Each
 * program-initiated show loads the stored settings into the fields, overwriting unsaved edits; the
 * fonts have no field of their own and are held in fonts_. Confirming and previewing both read the
 * form through get_cabecalho_temporario, so the preview matches what a confirmation at that moment
 * would store, apart from text beyond the line count, which confirming clears first.
 */
#include "orders/TFOpcoes_Pedido.h"

#include <QPainter>
#include <QPixmap>
#include <QShowEvent>
#include <exception>

#include "db/DbError.h"
#include "db/Station.h"
#include "orders/OrderContext.h"
#include "orders/OrderDocument.h"
#include "ui/ControlMark.h"
#include "ui/DialogService.h"
#include "ui/ShellService.h"
#include "ui/TFUtil.h"
#include "ui_TFOpcoes_Pedido.h"

namespace {

// The colours a letterhead line can be stored in, as the colour lists name them.
const std::pair<const char*, QRgb> kColours[] = {
    {"Preto", qRgb(0, 0, 0)},
    {"Marrom", qRgb(128, 0, 0)},
    {"Verde", qRgb(0, 128, 0)},
    {"Oliva", qRgb(128, 128, 0)},
    {"Azul-marinho", qRgb(0, 0, 128)},
    {"Roxo", qRgb(128, 0, 128)},
    {"Verde-azulado", qRgb(0, 128, 128)},
    {"Cinza", qRgb(128, 128, 128)},
    {"Prata", qRgb(192, 192, 192)},
    {"Vermelho", qRgb(255, 0, 0)},
    {"Lima", qRgb(0, 255, 0)},
    {"Amarelo", qRgb(255, 255, 0)},
    {"Azul", qRgb(0, 0, 255)},
    {"Fúcsia", qRgb(255, 0, 255)},
    {"Água", qRgb(0, 255, 255)},
    {"Branco", qRgb(255, 255, 255)},
};

// A rectangle drawn with the default one-pixel pen covers one pixel more than its width and
// height, so 13 outlines the full 14 by 14 square. The temporary painter is destroyed at the end
// of its statement, before the pixmap is turned into an icon.
QIcon swatch(const QColor& colour) {
  QPixmap pixmap(14, 14);
  pixmap.fill(colour);
  QPainter(&pixmap).drawRect(0, 0, 13, 13);
  return QIcon(pixmap);
}

void showError(const QString& text, QWidget* parent) {
  DialogService::instance().message(DialogService::Kind::Error,
                                    TFUtil::titleOf(DialogService::Kind::Error), text,
                                    DialogService::Buttons::Ok, parent);
}

}  // namespace

// The context is kept by reference and must outlive the dialog.
TFOpcoes_Pedido::TFOpcoes_Pedido(const OrderContext& ctx, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      ui_(std::make_unique<Ui::TFOpcoes_Pedido>()),
      document_(std::make_unique<OrderDocument>(ctx, this)) {
  ui_->setupUi(this);
  for (int line = 1; line <= 4; ++line) {
    // Each entry carries its colour as item data; loading finds the entry by that data and reading
    // takes the colour back from it, so the names are for display only.
    for (const auto& [name, rgb] : kColours)
      colourBox(line)->addItem(swatch(QColor(rgb)), QString::fromUtf8(name), QColor(rgb));
    connect(fontButton(line), &QPushButton::clicked, this, [this, line] { fontClick(line); });
  }
  connect(ui_->EdLinhas, &QSpinBox::valueChanged, this, &TFOpcoes_Pedido::habilita_linhas);
  // The keyboard conventions leave spin fields alone: this one moves on by Enter too.
  ui_->EdLinhas->installEventFilter(&TFUtil::instance());
  connect(ui_->Btconfirma, &QPushButton::clicked, this, &TFOpcoes_Pedido::BtconfirmaClick);
  connect(ui_->BtVisualizar, &QPushButton::clicked, this, &TFOpcoes_Pedido::BtVisualizarClick);
  connect(ui_->BtVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where the types held by the unique pointers are complete; the header only
// forward-declares them.
TFOpcoes_Pedido::~TFOpcoes_Pedido() = default;

QLineEdit* TFOpcoes_Pedido::lineField(int line) const {
  return std::array{ui_->EdLinha1, ui_->EdLinha2, ui_->EdLinha3, ui_->EdLinha4}[line - 1];
}

QPushButton* TFOpcoes_Pedido::fontButton(int line) const {
  return std::array{ui_->Bt1, ui_->Bt2, ui_->Bt3, ui_->Bt4}[line - 1];
}

QComboBox* TFOpcoes_Pedido::colourBox(int line) const {
  return std::array{ui_->CbCor1, ui_->CbCor2, ui_->CbCor3, ui_->CbCor4}[line - 1];
}

void TFOpcoes_Pedido::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Restored from the task bar, the form keeps what was typed and not yet saved.
  if (!event->spontaneous()) FormShow();
}

void TFOpcoes_Pedido::FormShow() {
  TFUtil::Coloca_KeyDown(this, ui_->EdLinhas);
  if (ctx_.station.notebook) disableServerOnlyButtons(this);
  // What was typed and not saved is forgotten: the form shows the stored letterhead.
  const orders::HeaderSettings stored = orders::get_cabecalho(ctx_.opcoes);
  ui_->EdLinhas->setValue(stored.count);
  for (int line = 1; line <= 4; ++line) {
    const orders::HeaderLine& l = stored.lines[line - 1];
    lineField(line)->setText(l.text);
    fonts_[line - 1] = l.font;
    const int colour = colourBox(line)->findData(l.color);
    // findData gives -1 for a colour missing from the list; the maximum turns that into 0, so the
    // line shows Preto, and confirming then stores it.
    colourBox(line)->setCurrentIndex(std::max(colour, 0));
  }
  ui_->CbAnexo->setCurrentIndex(stored.attach == orders::AttachAs::Pdf ? 1 : 0);
  ui_->EdLinhas->setFocus();
  ui_->EdLinhas->selectAll();
  // Called directly because setValue emits no signal when the stored count equals the one already
  // shown.
  habilita_linhas();
}

void TFOpcoes_Pedido::habilita_linhas() {
  const int count = ui_->EdLinhas->value();
  for (int line = 1; line <= 4; ++line) {
    const bool on = line <= count;
    lineField(line)->setEnabled(on);
    fontButton(line)->setEnabled(on);
    colourBox(line)->setEnabled(on);
  }
}

orders::HeaderSettings TFOpcoes_Pedido::get_cabecalho_temporario() const {
  orders::HeaderSettings settings;
  settings.count = ui_->EdLinhas->value();
  for (int line = 1; line <= 4; ++line) {
    orders::HeaderLine& l = settings.lines[line - 1];
    l.text = lineField(line)->text();
    l.font = fonts_[line - 1];
    l.color = colourBox(line)->currentData().value<QColor>();
  }
  settings.attach =
      ui_->CbAnexo->currentIndex() == 1 ? orders::AttachAs::Pdf : orders::AttachAs::Html;
  return settings;
}

// The chosen font goes straight into the line's holder, which is read on preview or confirmation.
void TFOpcoes_Pedido::fontClick(int line) {
  DialogService::instance().chooseFont(fonts_[line - 1], this);
}

void TFOpcoes_Pedido::BtconfirmaClick() {
  for (int line = ui_->EdLinhas->value() + 1; line <= 4; ++line) lineField(line)->clear();
  try {
    orders::Altera_Cabecalho(ctx_.opcoes, get_cabecalho_temporario());
  } catch (const db::DbError& e) {
    // Nothing was stored; the form stays open with what was typed.
    showError(e.text(), this);
    return;
  }
  accept();
}

void TFOpcoes_Pedido::BtVisualizarClick() {
  QString path;
  try {
    path = document_->gera_HTM_pedido(0, QStringLiteral("0"), get_cabecalho_temporario());
  } catch (const db::DbError& e) {
    showError(e.text(), this);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()), this);
  }
  // After an exception the path is still empty, so nothing is opened and no second message follows
  // the first.
  ui_->BtVisualizar->setFocus();
  if (!path.isEmpty() && !ShellService::instance().open(path, this))
    showError(QStringLiteral("Não foi possível abrir o pedido %1.").arg(path), this);
}
