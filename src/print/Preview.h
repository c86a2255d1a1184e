#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace print {

class PageModelBuilder;
class Report;
struct PageModel;

// Shows a report in the modal, maximized preview. The handler, when one is set, is called in
// place of the preview window (the program's dialog service routes it; tests record the pages).
using PreviewHandler = std::function<void(std::shared_ptr<PageModelBuilder>, QWidget* parent)>;

void showPreview(std::shared_ptr<PageModelBuilder> builder, QWidget* parent = nullptr);
// Lays the report out as the preview goes; the report must not change until this returns.
void showPreview(Report& report, QWidget* parent = nullptr);
void showPreview(PageModel model, QWidget* parent = nullptr);

// Sets the handler (an empty one puts the preview window back) and returns the previous one.
PreviewHandler setPreviewHandler(PreviewHandler handler);

}  // namespace print
