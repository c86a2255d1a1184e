#pragma once

#include <QString>
#include <memory>

class QFont;
class QPrinter;
class QWidget;

namespace print {
class PageModelBuilder;
}

// Every question the program puts to the user in a window of its own goes through this
// service: message boxes, the print preview with its PDF file name and printer choice, file
// and font dialogs. Tests install a scripted one that records what was shown and answers
// from one queue.
class DialogService {
 public:
  enum class Kind { Error, Information, Warning, Confirmation };
  // YesNoDefaultNo: a question whose Yes loses something, so Enter alone answers No.
  enum class Buttons { Ok, YesNo, YesNoCancel, YesNoDefaultNo };
  enum class Button { Ok, Yes, No, Cancel };
  // Who asks before an existing file is replaced: the save dialog, or the caller, which has a
  // question of its own and must not have the user answer twice.
  enum class Overwrite { DialogAsks, CallerAsks };

  virtual ~DialogService();

  // Shows a modal message and returns the button chosen. Closing the box by Escape or the
  // window's close button answers No (Yes/No), Cancel (Yes/No/Cancel) or OK.
  virtual Button message(Kind kind, const QString& title, const QString& text,
                         Buttons buttons = Buttons::Ok, QWidget* parent = nullptr) = 0;

  // Shows a report in the modal, maximized preview while it is laid out.
  virtual void preview(std::shared_ptr<print::PageModelBuilder> pages,
                       QWidget* parent = nullptr) = 0;

  // The file the user chose to write or to read, starting in `folder`; empty when cancelled.
  // `filter` is a file dialog filter such as "PDF (*.pdf)".
  virtual QString saveFileName(const QString& title, const QString& folder, const QString& filter,
                               QWidget* parent = nullptr,
                               Overwrite overwrite = Overwrite::DialogAsks) = 0;
  virtual QString openFileName(const QString& title, const QString& folder, const QString& filter,
                               QWidget* parent = nullptr) = 0;

  // Lets the user choose the printer and the pages (1 to pageCount); false when cancelled.
  virtual bool choosePrinter(QPrinter& printer, int pageCount, QWidget* parent = nullptr) = 0;
  // Lets the user change `font`; false (and `font` unchanged) when cancelled.
  virtual bool chooseFont(QFont& font, QWidget* parent = nullptr) = 0;

  // The service in use: the one installed last, else the Qt one.
  static DialogService& instance();
  // Installs `service` (not owned; nullptr puts the Qt one back) and returns the previous one.
  static DialogService* install(DialogService* service);
};

// The application title ("Ordalo", then the main window's caption), which titles the error
// dialogs no screen handles. Kept apart from Qt's application display name, which the
// platform would append to every window title.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// The real service: Qt's dialogs with the program's Portuguese texts.
class QtDialogService : public DialogService {
 public:
  Button message(Kind kind, const QString& title, const QString& text, Buttons buttons,
                 QWidget* parent) override;
  void preview(std::shared_ptr<print::PageModelBuilder> pages, QWidget* parent) override;
  QString saveFileName(const QString& title, const QString& folder, const QString& filter,
                       QWidget* parent, Overwrite overwrite) override;
  QString openFileName(const QString& title, const QString& folder, const QString& filter,
                       QWidget* parent) override;
  bool choosePrinter(QPrinter& printer, int pageCount, QWidget* parent) override;
  bool chooseFont(QFont& font, QWidget* parent) override;
};
