/*
 * Sends the listed orders by e-mail, one message for each represented company. A click reads the
 * orders and the attachment choice, groups the orders by company, has OrderDocument write each
 * order's files and hands the finished set to the mail program. A failure stays with its company:
 * it is noted and the loop goes on. A progress dialog, made on first use and kept, follows the
 * orders, and a closing message sums up what was handed off, failed or had no address.
 */
#include "orders/OrderBatchMail.h"

#include <QAbstractButton>
#include <QProgressDialog>
#include <algorithm>
#include <exception>

#include "db/DbError.h"
#include "db/Station.h"
#include "db/WorkingDatabase.h"
#include "orders/ListedOrders.h"
#include "orders/OrderAttachment.h"
#include "orders/OrderContext.h"
#include "orders/OrderDocument.h"
#include "orders/OrderFolder.h"
#include "orders/TDmPedidos.h"
#include "orders/TFrPedidos.h"
#include "ui/DialogService.h"
#include "ui/ListGrid.h"
#include "ui/ShellService.h"
#include "ui/TFUtil.h"

namespace {

void show(DialogService::Kind kind, const QString& text, QWidget* parent) {
  DialogService::instance().message(kind, TFUtil::titleOf(kind), text, DialogService::Buttons::Ok,
                                    parent);
}

struct Company {
  QString name;
  QString email;
  QList<ListedOrder> orders;
};

// The listed orders by company, in the list's order of companies.
QList<Company> byCompany(const QList<ListedOrder>& orders) {
  QList<Company> companies;
  int current = -1;
  for (const ListedOrder& order : orders) {
    // Only consecutive orders are joined, so the input must arrive sorted by company. The empty
    // test is needed because a first company of code -1 would equal the starting value of current.
    if (companies.isEmpty() || order.company != current) {
      companies.push_back({order.companyName, order.companyEmail, {}});
      current = order.company;
    }
    companies.last().orders.push_back(order);
  }
  return companies;
}

QString summary(int handedOff, const QStringList& withoutEmail, const QStringList& failed) {
  QString text =
      handedOff == 1
          ? QStringLiteral("1 e-mail foi entregue ao programa de e-mail.")
          : QStringLiteral("%1 e-mails foram entregues ao programa de e-mail.").arg(handedOff);
  if (!failed.isEmpty())
    text += QStringLiteral("\n\nNão foi possível entregar o e-mail destas representadas:\n") +
            failed.join('\n');
  if (!withoutEmail.isEmpty())
    text += QStringLiteral("\n\nRepresentadas sem e-mail (nada foi enviado para elas):\n") +
            withoutEmail.join('\n');
  return text;
}

}  // namespace

// The panel is the QObject parent and so deletes this object with itself; ctx is kept by reference
// and must outlive both.
OrderBatchMail::OrderBatchMail(const OrderContext& ctx, TFrPedidos& panel, QAbstractButton* button)
    : QObject(&panel),
      ctx_(ctx),
      panel_(panel),
      document_(std::make_unique<OrderDocument>(ctx, &panel)) {
  connect(button, &QAbstractButton::clicked, this, &OrderBatchMail::BtEnviar_ListadosClick);
}

OrderBatchMail::~OrderBatchMail() = default;

QProgressDialog& OrderBatchMail::progress() {
  if (!progress_) {
    progress_ = new QProgressDialog(&panel_);
    progress_->setObjectName(QStringLiteral("PbEnvio"));
    progress_->setWindowTitle(QStringLiteral("Aguarde"));
    progress_->setLabelText(QStringLiteral("Enviando os pedidos listados..."));
    progress_->setCancelButton(nullptr);
    // setValue() of a modal progress dialog processes events; being modal to the window keeps the
    // panel from taking a second click meanwhile.
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    // Left at its end when done, so that it reads how far the sending went.
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
  }
  return *progress_;
}

void OrderBatchMail::BtEnviar_ListadosClick() {
  if (panel_.listEmpty()) return;
  db::Transaction& read = ctx_.pedidos.workingDatabase().Trans;
  QList<Company> companies;
  orders::AttachAs attach = orders::AttachAs::Html;
  // Both reads come before any document or message, so a database error here ends the run with
  // nothing sent.
  try {
    companies = byCompany(listedOrders(read, panel_.currentFilter(), panel_.currentFilterValues()));
    attach = orders::anexo_pedido(read);
  } catch (const db::DbError& e) {
    show(DialogService::Kind::Error, e.text(), &panel_);
    return;
  }

  // Orders of companies without an e-mail are left out: companies with 4, 2 and 5 orders, the
  // second without an address, give 9 steps.
  int steps = 0;
  for (const Company& company : companies)
    if (!company.email.isEmpty()) steps += int(company.orders.size());
  QProgressDialog& bar = progress();
  // A range of 0 to 0 would show a busy bar, hence at least one step.
  bar.setRange(0, std::max(steps, 1));
  bar.setValue(0);
  bar.show();

  int handedOff = 0;
  QStringList withoutEmail;
  QStringList failed;
  for (const Company& company : companies) {
    if (company.email.isEmpty()) {
      withoutEmail << company.name;
      continue;
    }
    QStringList files;
    QString failure;
    for (const ListedOrder& order : company.orders) {
      try {
        // This call writes both files and returns the HTML path; the PDF's path is rebuilt from
        // the same folder, code and micro.
        const QString html = document_->gera_HTM_pedido(order.code, order.micro);
        files << (attach == orders::AttachAs::Pdf
                      ? orders::pdfPath(ctx_.station.dataFolder, order.code, order.micro)
                      : html);
      } catch (const db::DbError& e) {
        failure = e.text();
      } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
      }
      bar.setValue(bar.value() + 1);
      // One failed order holds back the whole message, so a company is not sent a partial set.
      if (!failure.isEmpty()) break;
    }
    if (failure.isEmpty()) {
      const int result = ShellService::instance().sendMailWithFiles(kSubject, kSubject,
                                                                    company.email, files, &panel_);
      if (result == 0)
        ++handedOff;
      else
        failure = QStringLiteral("Erro ao enviar e-mail (%1).").arg(result);
    }
    if (!failure.isEmpty()) failed << company.name + QStringLiteral(": ") + failure;
  }
  // Orders skipped after a failure leave the bar short of its end.
  bar.setValue(bar.maximum());
  bar.hide();
  if (ListGrid* grid = panel_.grid()) grid->setFocus();
  const bool clean = failed.isEmpty() && withoutEmail.isEmpty();
  show(clean ? DialogService::Kind::Information : DialogService::Kind::Warning,
       summary(handedOff, withoutEmail, failed), &panel_);
}
