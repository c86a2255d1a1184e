/*
 * Runs the export of pending orders behind a small progress window. Showing the window starts a
 * single-shot timer, whose timeout calls Exportar; that reads the list into orders_, passes each
 * row to exportOrder and counts the outcomes. It works on the window's own thread without
 * returning to the event loop between orders, so progress is painted by hand and running_ holds
 * back keys. Failures are gathered on the way and shown in one message at the end.
 */
#include "sync/TFExportar.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

#include <ibase.h>

#include "db/DbError.h"
#include "ui/DialogService.h"
#include "ui_TFExportar.h"

namespace {

const QString kTitle = QStringLiteral("Aguarde, Exportando Pedidos");
const QString kCount = QStringLiteral("Pedidos Exportados: ");

// How many failed orders the final message details, and names.
constexpr int kDetailed = 10;
// With 60 failures the message names 50 orders, adds "e mais 10", and gives the reasons of the
// first 10.
constexpr int kNamed = 50;

// Why the working database refused an order, in Portuguese, with the engine's text after it.
QString refusal(const db::DbError& e) {
  // The first match wins, and the last branch catches whatever the others do not name. The
  // duplicate-key text can say that the order did not come from an export because exportOrder
  // checks that first for a header.
  QString why;
  if (e.kind() == db::DbError::Kind::Connection)
    why = QStringLiteral("a conexão com o servidor foi perdida");
  else if (e.kind() == db::DbError::Kind::DuplicateKey)
    why = QStringLiteral(
        "já existe no servidor um pedido com este número, que não veio de uma "
        "exportação deste notebook");
  else if (e.hasCode(isc_foreign_key))
    why = QStringLiteral(
        "o servidor não tem um dos cadastros a que o pedido se refere (cliente, "
        "representada, transportadora, vendedor ou produto)");
  else if (e.kind() == db::DbError::Kind::Conflict)
    why = QStringLiteral("outra estação alterava os mesmos dados no servidor; exporte de novo");
  else if (e.kind() == db::DbError::Kind::InvalidValue)
    why = QStringLiteral("um valor do pedido não pode ser gravado no servidor");
  else
    why = QStringLiteral("o servidor recusou o pedido");
  // The reason above already says it in Portuguese: the engine's own text follows it.
  return why + QStringLiteral(".\n") + (e.engineText().isEmpty() ? e.text() : e.engineText());
}

}  // namespace

TFExportar::TFExportar(TDmPedidos& pedidos, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TFExportar>()),
      export_(pedidos) {
  ui_->setupUi(this);
  setFixedSize(size());
  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("Timer"));
  // One shot per showing: a repeating timer would start the export again.
  Timer->setSingleShot(true);
  Timer->setInterval(kStartMs);
  connect(Timer, &QTimer::timeout, this, &TFExportar::Exportar);
  connect(ui_->Btconfirma, &QPushButton::clicked, this, &QDialog::accept);
}

TFExportar::~TFExportar() = default;

void TFExportar::setFirstTexts() {
  ui_->LbTitle->setText(kTitle);
  ui_->LbExportados->setText(kCount + QStringLiteral("0"));
}

void TFExportar::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Restored from the task bar while exporting: the export must not start a second time.
  if (event->spontaneous()) return;
  if (parentWidget()) {
    QRect frame = frameGeometry();
    frame.moveCenter(parentWidget()->window()->frameGeometry().center());
    move(frame.topLeft());
  }
  setFirstTexts();
  // A range of 0 to 0 would make Qt show a busy bar, so an empty bar is 0 out of 1.
  ui_->ProgressBar->setRange(0, 1);
  ui_->ProgressBar->setValue(0);
  ui_->Btconfirma->setEnabled(false);
  // The delay lets the window appear before the export occupies its thread.
  Timer->start();
}

void TFExportar::keyPressEvent(QKeyEvent* event) {
  if (running_) return;  // the export ends before the window takes anything
  QDialog::keyPressEvent(event);
}

// Returns how many orders were copied by this run, without those exported before. A failed reading
// of the list returns 0 and leaves the confirm button disabled.
int TFExportar::Exportar() {
  // Keeps a pending timeout from starting a second export when this is called directly.
  Timer->stop();
  running_ = true;
  ui_->Btconfirma->setEnabled(false);
  setFirstTexts();
  try {
    orders_ = export_.pending();
  } catch (const db::DbError& e) {
    // The window keeps its first texts; only its close box (or Escape) ends it.
    running_ = false;
    DialogService::instance().message(DialogService::Kind::Error, applicationTitle(), e.text(),
                                      DialogService::Buttons::Ok, this);
    return 0;
  }
  const int total = static_cast<int>(orders_.size());
  // With no orders the maximum is still 1, which again avoids the busy bar.
  ui_->ProgressBar->setRange(0, std::max(total, 1));
  ui_->ProgressBar->setValue(0);
  int processed = 0;
  int exported = 0;
  QList<std::pair<QString, QString>> failed;  // order number, reason
  QString lost;  // set once the connection went: the orders after it are not tried
  for (int row = 0; row < total; ++row) {
    // After a lost connection the remaining orders are listed as failed without being tried. If
    // the third of 5 loses it, the third keeps its own reason and the fourth and fifth get this
    // one.
    if (!lost.isEmpty()) {
      failed.append({orderNumber(row), lost});
    } else {
      const OrderResult result = exportOrder(row);
      // An order exported before counts neither as exported nor as failed: of 5 orders with one
      // such and one failure, the label ends at 3 while the bar reaches 5.
      if (result.outcome == Outcome::Exported) ++exported;
      if (result.outcome == Outcome::Failed) failed.append({orderNumber(row), result.reason});
      if (result.connectionLost)
        lost = QStringLiteral("não foi tentado: a conexão caiu durante a exportação.");
    }
    ++processed;
    ui_->ProgressBar->setValue(processed);
    ui_->LbExportados->setText(kCount + QString::number(exported));
    // Painted at once, because a queued update would wait until the loop ends.
    ui_->ProgressBar->repaint();
    ui_->LbExportados->repaint();
  }
  // The failure list holds its own texts, so the orders can go before it is shown.
  orders_.clear();
  export_.finish();
  running_ = false;
  ui_->Btconfirma->setEnabled(true);
  ui_->Btconfirma->setFocus();
  ui_->LbTitle->setText(QString::number(exported) +
                        QStringLiteral(" Pedidos Exportados com Sucesso"));
  if (!failed.isEmpty()) reportFailures(failed);
  return exported;
}

// Joins the two key parts, dropping blanks around the second: 123 and "02 " give "123-02".
QString TFExportar::orderNumber(int row) const {
  const db::Values& order = orders_.at(row);
  return order.value(QStringLiteral("cod_pedido")).toString() + QLatin1Char('-') +
         order.value(QStringLiteral("micro")).toString().trimmed();
}

void TFExportar::reportFailures(const QList<std::pair<QString, QString>>& failed) {
  const int count = static_cast<int>(failed.size());
  QStringList names;
  for (int i = 0; i < count && i < kNamed; ++i) names << failed[i].first;
  QString list = names.join(QStringLiteral(", "));
  if (count > kNamed) list += QStringLiteral(" e mais %1").arg(count - kNamed);
  QString text = count == 1
                     ? QStringLiteral(
                           "1 pedido não pôde ser exportado: %1. Ele continua na base do "
                           "notebook; não atualize a base do notebook antes de exportá-lo.")
                           .arg(list)
                     : QStringLiteral(
                           "%1 pedidos não puderam ser exportados: %2. Eles continuam na base do "
                           "notebook; não atualize a base do notebook antes de exportá-los.")
                           .arg(count)
                           .arg(list);
  // Both arguments go into one arg() call, so a "%1" or "%2" inside an engine text is not taken
  // for a placeholder.
  for (int i = 0; i < count && i < kDetailed; ++i)
    text += QStringLiteral("\n\nPedido %1: %2").arg(failed[i].first, failed[i].second);
  DialogService::instance().message(DialogService::Kind::Warning, applicationTitle(), text,
                                    DialogService::Buttons::Ok, this);
}

// Turns the failed step and the kind of error into an outcome with a text for the user. A
// connection error at any step, the source's included, sets connectionLost and ends the attempts.
TFExportar::OrderResult TFExportar::exportOrder(int row) {
  const db::Values& order = orders_.at(row);
  const std::optional<OrderExport::Failure> failure = export_.copy(order);
  if (!failure) return {Outcome::Exported, {}, false};
  const db::DbError& e = failure->error;
  const bool lost = e.kind() == db::DbError::Kind::Connection;
  // Handled apart because refusal() words its reasons as the server's, while this error arose in
  // the notebook's database.
  if (failure->step == OrderExport::Step::ReadItems)
    return {Outcome::Failed,
            QStringLiteral("os itens do pedido não puderam ser lidos na base do notebook.\n") +
                e.text(),
            lost};
  // An order exported before is refused by its key, and skipped without a word.
  if (failure->step == OrderExport::Step::Header && e.kind() == db::DbError::Kind::DuplicateKey) {
    // If the check itself fails, its error is dropped and the order is reported as failed with the
    // original duplicate-key error.
    try {
      if (export_.exportedBefore(order.value(QStringLiteral("cod_pedido")),
                                 order.value(QStringLiteral("micro"))))
        return {Outcome::ExportedBefore, {}, false};
    } catch (const db::DbError&) {
    }
  }
  return {Outcome::Failed, refusal(e), lost};
}
