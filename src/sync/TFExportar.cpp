#include "sync/TFExportar.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

#include <ibase.h>

#include "db/DbError.h"
#include "db/Query.h"
#include "orders/TDmItems_Pedidos.h"
#include "orders/TDmPedidos.h"
#include "ui/DialogService.h"
#include "ui_TFExportar.h"

namespace {

const QString kTitle = QStringLiteral("Aguarde, Exportando Pedidos");
const QString kCount = QStringLiteral("Pedidos Exportados: ");

// Copied as they are; `exportado` becomes 'S'.
const QStringList kHeaderColumns = {"cod_pedido",
                                    "micro",
                                    "ordem",
                                    "cod_cliente",
                                    "cod_representada",
                                    "cod_transportadora",
                                    "cod_vendedor",
                                    "condicao",
                                    "comentario",
                                    "faturamento",
                                    "num_pedido_representada",
                                    "num_grupo",
                                    "num_pedido_grupo",
                                    "data_fatura",
                                    "data"};
// The working database gives each item a key of its own.
const QStringList kItemColumns = {"cod_produto",       "preco",     "IPI",       "quantidade",
                                  "desconto",          "desconto2", "desconto3", "comissao",
                                  "embalagem",         "unidade",   "desconto4", "desconto5",
                                  "comissao_vendedor", "modelo"};

// How many failed orders the final message details, and names.
constexpr int kDetailed = 10;
constexpr int kNamed = 50;

// Why the working database refused an order, in Portuguese, with the engine's text after it.
QString refusal(const db::DbError& e) {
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

TFExportar::TFExportar(TDmPedidos& pedidos, TDmItems_Pedidos& items, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TFExportar>()),
      pedidos_(pedidos),
      items_(items),
      Qy_pedidos(pedidos.Trans_Exportar,
                 {QStringLiteral("select * from pedidos"), QStringLiteral("where exportado='N'")}),
      Qy_items_pedidos(pedidos.Trans_Exportar, {QStringLiteral("select * from items_pedidos"),
                                                QStringLiteral("where cod_pedido = :cod_pedido"),
                                                QStringLiteral("and micro = :micro")}) {
  ui_->setupUi(this);
  setFixedSize(size());
  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("Timer"));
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
  ui_->ProgressBar->setRange(0, 1);
  ui_->ProgressBar->setValue(0);
  ui_->Btconfirma->setEnabled(false);
  Timer->start();
}

void TFExportar::keyPressEvent(QKeyEvent* event) {
  if (running_) return;  // the export ends before the window takes anything
  QDialog::keyPressEvent(event);
}

int TFExportar::Exportar() {
  Timer->stop();
  running_ = true;
  ui_->Btconfirma->setEnabled(false);
  setFirstTexts();
  try {
    Qy_pedidos.close();
    Qy_pedidos.open();
    Qy_pedidos.fetchAll();
  } catch (const db::DbError& e) {
    // The window keeps its first texts; only its close box (or Escape) ends it.
    running_ = false;
    DialogService::instance().message(DialogService::Kind::Error, applicationTitle(), e.text(),
                                      DialogService::Buttons::Ok, this);
    return 0;
  }
  const int total = Qy_pedidos.rowCount();
  ui_->ProgressBar->setRange(0, std::max(total, 1));
  ui_->ProgressBar->setValue(0);
  int processed = 0;
  int exported = 0;
  QList<std::pair<QString, QString>> failed;  // order number, reason
  QString lost;  // set once the connection went: the orders after it are not tried
  for (int row = 0; row < total; ++row) {
    if (!lost.isEmpty()) {
      failed.append({orderNumber(row), lost});
    } else {
      const OrderResult result = exportOrder(row);
      if (result.outcome == Outcome::Exported) ++exported;
      if (result.outcome == Outcome::Failed) failed.append({orderNumber(row), result.reason});
      if (result.connectionLost)
        lost = QStringLiteral("não foi tentado: a conexão caiu durante a exportação.");
    }
    ++processed;
    ui_->ProgressBar->setValue(processed);
    ui_->LbExportados->setText(kCount + QString::number(exported));
    ui_->ProgressBar->repaint();
    ui_->LbExportados->repaint();
  }
  Qy_pedidos.close();
  try {
    pedidos_.Trans_Exportar.commit();  // only read: ends its snapshot
  } catch (const db::DbError&) {
  }
  running_ = false;
  ui_->Btconfirma->setEnabled(true);
  ui_->Btconfirma->setFocus();
  ui_->LbTitle->setText(QString::number(exported) +
                        QStringLiteral(" Pedidos Exportados com Sucesso"));
  if (!failed.isEmpty()) reportFailures(failed);
  return exported;
}

QString TFExportar::orderNumber(int row) const {
  return Qy_pedidos.value(row, QStringLiteral("cod_pedido")).toString() + QLatin1Char('-') +
         Qy_pedidos.value(row, QStringLiteral("micro")).toString().trimmed();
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
  for (int i = 0; i < count && i < kDetailed; ++i)
    text += QStringLiteral("\n\nPedido %1: %2").arg(failed[i].first, failed[i].second);
  DialogService::instance().message(DialogService::Kind::Warning, applicationTitle(), text,
                                    DialogService::Buttons::Ok, this);
}

bool TFExportar::exportedBefore(const QVariant& code, const QVariant& micro) {
  db::Query q(pedidos_.workingDatabase().Trans,
              {QStringLiteral("select exportado from pedidos"),
               QStringLiteral("where cod_pedido = :cod_pedido and micro = :micro")});
  q.setParam(QStringLiteral("cod_pedido"), code);
  q.setParam(QStringLiteral("micro"), micro);
  q.open();
  const bool exported = q.rowCount() > 0 && q.value(0, 0).toString() == QLatin1String("S");
  q.close();
  return exported;
}

TFExportar::OrderResult TFExportar::exportOrder(int row) {
  db::Transaction& write = pedidos_.workingDatabase().Trans_Up;
  db::Query& header = pedidos_.Qy_ins;
  db::Query& item = items_.Qy_ins;
  const QVariant code = Qy_pedidos.value(row, QStringLiteral("cod_pedido"));
  const QVariant micro = Qy_pedidos.value(row, QStringLiteral("micro"));
  const auto failed = [&](QString reason, const db::DbError& e) {
    header.close();
    item.close();
    Qy_items_pedidos.close();
    try {
      write.rollback();  // nothing of this order stays
    } catch (const db::DbError&) {
    }
    return OrderResult{Outcome::Failed, std::move(reason),
                       e.kind() == db::DbError::Kind::Connection};
  };

  try {
    header.clearParams();
    for (const QString& column : kHeaderColumns)
      header.setParam(column, Qy_pedidos.value(row, column));
    header.setParam(QStringLiteral("exportado"), QStringLiteral("S"));
    header.execute();
    header.close();
  } catch (const db::DbError& e) {
    OrderResult result = failed(refusal(e), e);
    // An order exported before is refused by its key, and skipped without a word.
    if (e.kind() == db::DbError::Kind::DuplicateKey) {
      try {
        if (exportedBefore(code, micro)) return {Outcome::ExportedBefore, {}, false};
      } catch (const db::DbError&) {
      }
    }
    return result;
  }

  try {
    Qy_items_pedidos.close();
    Qy_items_pedidos.setParam(QStringLiteral("cod_pedido"), code);
    Qy_items_pedidos.setParam(QStringLiteral("micro"), micro);
    Qy_items_pedidos.open();
    Qy_items_pedidos.fetchAll();
  } catch (const db::DbError& e) {
    return failed(QStringLiteral("os itens do pedido não puderam ser lidos na base do "
                                 "notebook.\n") +
                      e.text(),
                  e);
  }

  try {
    for (int i = 0; i < Qy_items_pedidos.rowCount(); ++i) {
      item.clearParams();
      for (const QString& column : kItemColumns)
        item.setParam(column, Qy_items_pedidos.value(i, column));
      item.setParam(QStringLiteral("cod_pedido"), code);
      item.setParam(QStringLiteral("micro"), micro);
      item.execute();
      item.close();
    }
    Qy_items_pedidos.close();
    write.commit();
    return {Outcome::Exported, {}, false};
  } catch (const db::DbError& e) {
    return failed(refusal(e), e);
  }
}
