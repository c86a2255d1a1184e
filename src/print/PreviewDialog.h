#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

class QPrinter;

namespace Ui {
class PreviewDialog;
}

namespace print {

class PageModelBuilder;
class PageView;

// "Visualização da Impressão": shows a report page by page, zoomed to fit the page, while the
// rest is laid out in the background; prints through the print dialog and saves a PDF.
class PreviewDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PreviewDialog(std::shared_ptr<PageModelBuilder> builder, QWidget* parent = nullptr);
  ~PreviewDialog() override;

  // The questions the preview asks, given by whoever opens it (the dialog service): the PDF's
  // file name (empty when the user gave none), the printer and pages (false when the user
  // cancelled), and how a failure is told. Unset, the preview neither saves nor prints.
  std::function<QString(QWidget* parent)> pdfFileName;
  std::function<bool(QPrinter& printer, int pageCount, QWidget* parent)> printSetup;
  std::function<void(const QString& text, QWidget* parent)> showError;

  int currentPage() const { return current_; }  // from 0
  int pageCount() const;                        // laid out so far
  bool isLaidOut() const;
  void showPage(int index);
  double zoom() const;
  void setZoom(double zoom);
  void fitToPage();

  void print();
  void savePdf();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void layoutMore();
  void refreshPage();
  void updateControls();
  void finishLayout();

  std::unique_ptr<Ui::PreviewDialog> ui_;
  std::shared_ptr<PageModelBuilder> builder_;
  PageView* view_;
  QTimer layoutTimer_;
  int current_ = 0;
  bool fit_ = true;
};

}  // namespace print
