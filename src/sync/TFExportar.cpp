#include "sync/TFExportar.h"

#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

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
  for (int row = 0; row < total; ++row) {
    if (exportOrder(row)) ++exported;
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
  return exported;
}

bool TFExportar::exportOrder(int row) {
  db::Transaction& write = pedidos_.workingDatabase().Trans_Up;
  db::Query& header = pedidos_.Qy_ins;
  db::Query& item = items_.Qy_ins;
  const QVariant code = Qy_pedidos.value(row, QStringLiteral("cod_pedido"));
  const QVariant micro = Qy_pedidos.value(row, QStringLiteral("micro"));
  try {
    // An order exported before is refused here by its key, and skipped.
    header.clearParams();
    for (const QString& column : kHeaderColumns)
      header.setParam(column, Qy_pedidos.value(row, column));
    header.setParam(QStringLiteral("exportado"), QStringLiteral("S"));
    header.execute();
    header.close();

    Qy_items_pedidos.close();
    Qy_items_pedidos.setParam(QStringLiteral("cod_pedido"), code);
    Qy_items_pedidos.setParam(QStringLiteral("micro"), micro);
    Qy_items_pedidos.open();
    Qy_items_pedidos.fetchAll();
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
    return true;
  } catch (const db::DbError&) {
    header.close();
    item.close();
    Qy_items_pedidos.close();
    try {
      write.rollback();  // nothing of this order stays
    } catch (const db::DbError&) {
    }
    return false;
  }
}
