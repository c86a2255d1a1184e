#pragma once

#include <QPointer>
#include <QString>
#include <optional>

#include "orders/HeaderSettings.h"
#include "orders/OrderReportQuery.h"
#include "print/PageModel.h"

struct OrderContext;
class QWidget;
class WaitingPanel;

// Makes the HTML document of an order from the template padrao.htm of the order folder:
// the letterhead, the order's data and one row per item. The document is written as
// "<code>_<station>.htm" beside the template, in ISO 8859-1 like the template, replacing the
// one made before; the same filled text laid out on A4 pages is written beside it as
// "<code>_<station>.pdf", so the two always agree.
class OrderDocument {
 public:
  // The waiting panel shows over `host` while a document is made.
  OrderDocument(const OrderContext& ctx, QWidget* host);
  ~OrderDocument();

  // Makes the document of order (code, micro) and returns its path. The letterhead is the
  // stored one, or `header` when given (the header configuration's preview). Throws a
  // DbError or std::runtime_error (with the message to show) when the template cannot be
  // read, the order cannot be read or the document cannot be written; the waiting panel and
  // the cursor are back to normal in every case.
  QString gera_HTM_pedido(int code, const QString& micro,
                          const std::optional<orders::HeaderSettings>& header = std::nullopt);

  // The HTML step of gera_HTM_pedido alone, without the PDF: what the benchmark holds against
  // a naive filling of the same template.
  QString writeHtmlOnly(int code, const QString& micro,
                        const std::optional<orders::HeaderSettings>& header = std::nullopt);

  // The pages of the last document made with its PDF: what the preview shows and the PDF holds.
  const print::PageModel& pages() const { return pages_; }

 private:
  QString generate(int code, const QString& micro,
                   const std::optional<orders::HeaderSettings>& header, bool withPdf);

  const OrderContext& ctx_;
  QWidget* host_;
  QPointer<WaitingPanel> panel_;
  OrderReportQuery query_;
  print::PageModel pages_;
};
