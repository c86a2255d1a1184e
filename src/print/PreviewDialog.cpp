/*
 * Shows the pages of a PageModelBuilder while they are still being laid out, and prints or saves
 * them. The constructor lays out the first page, then a timer adds a few more on each turn of the
 * event loop, so the window stays responsive. Moving to a page, new layout and the buttons' state
 * all pass through refreshPage(), which works from current_ and the builder's pages. Until the
 * builder is finished, pageCount() is only the count so far; whatever needs the real end calls
 * finishLayout() first.
 */
#include "print/PreviewDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPrinter>
#include <QScrollBar>

#include "print/PageModelBuilder.h"
#include "print/PageView.h"
#include "print/ReportOutput.h"
#include "ui_PreviewDialog.h"

namespace print {

namespace {

constexpr int kPagesPerStep = 4;  // laid out between two turns of the event loop
constexpr double kZoomStep = 1.25;

}  // namespace

PreviewDialog::PreviewDialog(std::shared_ptr<PageModelBuilder> builder, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::PreviewDialog>()),
      builder_(std::move(builder)),
      view_(new PageView) {
  ui_->setupUi(this);
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  // The scroll area takes ownership of view_, which is why it is a plain pointer with no delete.
  ui_->ScPagina->setWidget(view_);

  connect(ui_->BtPrimeira, &QPushButton::clicked, this, [this] { showPage(0); });
  connect(ui_->BtAnterior, &QPushButton::clicked, this, [this] { showPage(current_ - 1); });
  connect(ui_->BtProxima, &QPushButton::clicked, this, [this] { showPage(current_ + 1); });
  connect(ui_->BtUltima, &QPushButton::clicked, this, [this] {
    // The last page is known only when the layout is complete; without this the jump would stop at
    // the last page laid out so far.
    finishLayout();
    showPage(pageCount() - 1);
  });
  connect(ui_->BtZoomMais, &QPushButton::clicked, this, [this] { setZoom(zoom() * kZoomStep); });
  connect(ui_->BtZoomMenos, &QPushButton::clicked, this, [this] { setZoom(zoom() / kZoomStep); });
  connect(ui_->BtAjustar, &QPushButton::clicked, this, &PreviewDialog::fitToPage);
  connect(ui_->BtImprimir, &QPushButton::clicked, this, &PreviewDialog::print);
  connect(ui_->BtSalvarPdf, &QPushButton::clicked, this, &PreviewDialog::savePdf);
  connect(ui_->BtFechar, &QPushButton::clicked, this, &QDialog::reject);

  // An interval of 0 fires whenever the event loop has handled its pending events, so clicks and
  // repaints come between the steps.
  layoutTimer_.setInterval(0);
  connect(&layoutTimer_, &QTimer::timeout, this, &PreviewDialog::layoutMore);
  builder_->layoutUntil(1);
  if (!builder_->isFinished()) layoutTimer_.start();
  showPage(0);
}

// Defined here because unique_ptr needs the complete Ui::PreviewDialog to delete it, and the
// header only declares that type.
PreviewDialog::~PreviewDialog() = default;

int PreviewDialog::pageCount() const { return builder_->pageCount(); }
bool PreviewDialog::isLaidOut() const { return builder_->isFinished(); }

void PreviewDialog::layoutMore() {
  // The builder may already be finished, since showPage() lays out pages too; then the loop does
  // nothing and the timer is stopped below.
  for (int i = 0; i < kPagesPerStep && !builder_->isFinished(); ++i) builder_->layoutNextPage();
  if (builder_->isFinished()) layoutTimer_.stop();
  refreshPage();
}

void PreviewDialog::finishLayout() {
  if (builder_->isFinished()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  builder_->finish();
  QApplication::restoreOverrideCursor();
  layoutTimer_.stop();
  refreshPage();
}

void PreviewDialog::showPage(int index) {
  // Going past the pages laid out so far lays out just enough to reach the index, without waiting
  // for the timer.
  if (index >= pageCount() && !builder_->isFinished()) builder_->layoutUntil(index + 1);
  // Callers pass current_ - 1 and current_ + 1 unchecked: with 3 pages in all, -1 becomes 0 and 3
  // becomes 2. With no pages the index stays 0.
  current_ = std::clamp(index, 0, std::max(0, pageCount() - 1));
  refreshPage();
  ui_->ScPagina->verticalScrollBar()->setValue(0);
}

// The model's pages may have moved while more were laid out: point the view at them again.
void PreviewDialog::refreshPage() {
  const auto& pages = builder_->model().pages;
  view_->setPage(current_ < static_cast<int>(pages.size()) ? &pages[current_] : nullptr);
  // Pages may differ in size, so the fit is worked out again for each page shown.
  if (fit_) view_->setZoom(view_->zoomToFit(ui_->ScPagina->viewport()->size()));
  updateControls();
}

void PreviewDialog::updateControls() {
  const int count = pageCount();
  // While the layout goes on, a next page is assumed. If the last one so far turns out to be the
  // end, Next stays on it and this refresh disables the button.
  const bool more = current_ + 1 < count || !builder_->isFinished();
  ui_->LbPagina->setText(
      QStringLiteral("Página %1 de %2").arg(count ? current_ + 1 : 0).arg(count));
  ui_->BtPrimeira->setEnabled(current_ > 0);
  ui_->BtAnterior->setEnabled(current_ > 0);
  ui_->BtProxima->setEnabled(more);
  ui_->BtUltima->setEnabled(more);
}

double PreviewDialog::zoom() const { return view_->zoom(); }

void PreviewDialog::setZoom(double zoom) {
  // Leaves fit mode first; otherwise the next refresh or resize would replace the zoom chosen
  // here.
  fit_ = false;
  view_->setZoom(std::clamp(zoom, 0.1, 8.0));
}

void PreviewDialog::fitToPage() {
  fit_ = true;
  view_->setZoom(view_->zoomToFit(ui_->ScPagina->viewport()->size()));
}

void PreviewDialog::print() {
  // Completes the layout before the setup is asked, so that it receives the final page count.
  finishLayout();
  const auto& pages = builder_->model().pages;
  if (pages.empty()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  // The setup starts from the first page's size; printModel() sets the layout again for the pages
  // actually chosen.
  printer.setPageLayout(pageLayoutFor(pages.front().size));
  if (!printSetup || !printSetup(printer, pageCount(), this)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool printed = printModel(builder_->model(), printer);
  QApplication::restoreOverrideCursor();
  if (!printed && showError)
    showError(QStringLiteral("Não foi possível imprimir o relatório."), this);
}

void PreviewDialog::savePdf() {
  // Asked before the layout is finished, so cancelling doesn't cost the wait for a long report.
  const QString name = pdfFileName ? pdfFileName(this) : QString();
  if (name.isEmpty()) return;
  finishLayout();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = saveAsPdf(builder_->model(), name, windowTitle());
  QApplication::restoreOverrideCursor();
  if (!saved && showError)
    showError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(name), this);
}

void PreviewDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (fit_) fitToPage();
}

// The fit made in the constructor used the viewport's size before the window was shown, so it is
// repeated here.
void PreviewDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (fit_) fitToPage();
}

void PreviewDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown:
      showPage(current_ + 1);
      return;
    case Qt::Key_PageUp:
      showPage(current_ - 1);
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace print
