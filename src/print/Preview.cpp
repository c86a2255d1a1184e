/*
 * Opens the print preview of a report or of finished pages. The report and page-model overloads
 * wrap their argument in a builder and pass it on to the first one, which gives it to the
 * installed handler or else blocks in a maximized dialog until that is closed.
 */
#include "print/Preview.h"

#include "print/PageModelBuilder.h"
#include "print/PreviewDialog.h"

namespace print {

namespace {
// Built on first use, so a handler can be set even while other static objects are being
// initialized.
PreviewHandler& handler() {
  static PreviewHandler h;
  return h;
}
}  // namespace

void showPreview(std::shared_ptr<PageModelBuilder> builder, QWidget* parent) {
  if (handler()) {
    handler()(std::move(builder), parent);
    return;
  }
  PreviewDialog dialog(std::move(builder), parent);
  dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
  dialog.exec();
}

void showPreview(Report& report, QWidget* parent) {
  showPreview(std::make_shared<PageModelBuilder>(report), parent);
}

void showPreview(PageModel model, QWidget* parent) {
  showPreview(std::make_shared<PageModelBuilder>(std::move(model)), parent);
}

PreviewHandler setPreviewHandler(PreviewHandler h) {
  PreviewHandler previous = std::move(handler());
  handler() = std::move(h);
  return previous;
}

}  // namespace print
