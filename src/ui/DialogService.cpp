/*
 * Shows the program's modal questions with Qt's dialogs and decides which service answers them.
 * Callers go through instance(), which returns the installed service or else a static
 * QtDialogService. The methods of the Qt service first build an Opener, which picks the parent
 * window and gives it the keyboard back when the method returns. The preview takes its file name,
 * printer choice and errors back through instance() as well.
 */
#include "ui/DialogService.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <utility>

#include "print/PageModelBuilder.h"
#include "print/PreviewDialog.h"

namespace {

// Null means the Qt service. Nothing here deletes the pointee, so whoever installs a service must
// keep it alive until another one, or nullptr, takes its place.
DialogService* installed = nullptr;
// The title sits inside a function so that it is built at its first use, whatever order the static
// objects of other files are initialised in.
QString& applicationTitleText() {
  static QString title = QStringLiteral("Ordalo");
  return title;
}

QMessageBox::Icon iconOf(DialogService::Kind kind) {
  switch (kind) {
    case DialogService::Kind::Error:
      return QMessageBox::Critical;
    case DialogService::Kind::Information:
      return QMessageBox::Information;
    case DialogService::Kind::Warning:
      return QMessageBox::Warning;
    case DialogService::Kind::Confirmation:
      return QMessageBox::Question;
  }
  // Reached only by a value outside the enum, since each Kind returns inside the switch.
  return QMessageBox::NoIcon;
}

// The window the user is in when a dialog opens: the modal one on top, which may be a dialog
// opened over the caller's panel, else the active one, else the caller's window. The dialog
// belongs to it, and it gets the keyboard back when the dialog closes: a window manager may
// activate no window after a maximized one closes, and the keyboard would then do nothing
// until a click.
class Opener {
 public:
  explicit Opener(QWidget* parent) : window_(find(parent)) {}
  // Runs when the dialog method ends. A window that was destroyed or hidden in the meantime is
  // left alone.
  ~Opener() {
    if (!window_ || !window_->isVisible()) return;
    window_->raise();
    window_->activateWindow();
  }
  Opener(const Opener&) = delete;
  Opener& operator=(const Opener&) = delete;

  QWidget* window() const { return window_; }

 private:
  static QWidget* find(QWidget* parent) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return parent ? parent->window() : nullptr;
  }

  // Becomes null by itself if the window is destroyed while the dialog's event loop runs; a plain
  // pointer would dangle in the destructor.
  QPointer<QWidget> window_;
};

}  // namespace

DialogService::~DialogService() = default;

QString applicationTitle() { return applicationTitleText(); }

void setApplicationTitle(const QString& title) { applicationTitleText() = title; }

DialogService& DialogService::instance() {
  static QtDialogService qtService;
  return installed ? *installed : qtService;
}

DialogService* DialogService::install(DialogService* service) {
  // Returning the previous pointer lets a caller put it back later with a second install(); it is
  // nullptr when the Qt service was in use.
  return std::exchange(installed, service);
}

DialogService::Button QtDialogService::message(Kind kind, const QString& title, const QString& text,
                                               Buttons buttons, QWidget* parent) {
  // Declared before the box, so it is destroyed after it: the window is activated once the box is
  // gone. The other dialog methods rely on the same order.
  const Opener opener(parent);
  QMessageBox box(iconOf(kind), title, text, QMessageBox::NoButton, opener.window());
  // Buttons that are not added stay null, and the comparisons after exec() test for that: without
  // the test, a null clickedButton() would equal a null `yes` and read as Yes.
  QAbstractButton* ok = nullptr;
  QAbstractButton* yes = nullptr;
  QAbstractButton* no = nullptr;
  QAbstractButton* cancel = nullptr;
  if (buttons == Buttons::Ok) {
    ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(static_cast<QPushButton*>(ok));
    box.setEscapeButton(ok);
  } else {
    yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    if (buttons == Buttons::YesNoCancel)
      cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    // Enter takes the default button: No for YesNoDefaultNo, Yes for the other two sets. Escape
    // takes Cancel where there is one, else No.
    box.setDefaultButton(static_cast<QPushButton*>(buttons == Buttons::YesNoDefaultNo ? no : yes));
    box.setEscapeButton(cancel ? cancel : no);
  }
  box.exec();
  QAbstractButton* chosen = box.clickedButton();
  if (chosen == yes && yes) return Button::Yes;
  if (chosen == no && no) return Button::No;
  if (chosen == cancel && cancel) return Button::Cancel;
  // With no button matched, the answer is the one that agrees to nothing: Cancel or No, or plain
  // Ok when that was the only choice.
  if (buttons == Buttons::Ok) return Button::Ok;
  return cancel ? Button::Cancel : Button::No;
}

void QtDialogService::preview(std::shared_ptr<print::PageModelBuilder> pages, QWidget* parent) {
  const Opener opener(parent);
  print::PreviewDialog dialog(std::move(pages), opener.window());
  // Asked through the service in use, so that a scripted one answers for a real preview too.
  dialog.pdfFileName = [](QWidget* owner) {
    QString name = instance().saveFileName(QStringLiteral("Salvar como PDF"), QDir::homePath(),
                                           QStringLiteral("PDF (*.pdf)"), owner);
    if (!name.isEmpty() && !name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
      name += QLatin1String(".pdf");
    return name;
  };
  // The callbacks are set before exec(), because the dialog can need them as soon as it runs. Each
  // looks up instance() when called, not when the preview opens.
  dialog.printSetup = [](QPrinter& printer, int pageCount, QWidget* owner) {
    return instance().choosePrinter(printer, pageCount, owner);
  };
  dialog.showError = [](const QString& text, QWidget* owner) {
    instance().message(Kind::Error, QStringLiteral("Erro"), text, Buttons::Ok, owner);
  };
  // Set before the dialog shows: DialogPlacement skips a maximized window and so does not move
  // this one.
  dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
  dialog.exec();
}

QString QtDialogService::saveFileName(const QString& title, const QString& folder,
                                      const QString& filter, QWidget* parent, Overwrite overwrite) {
  const Opener opener(parent);
  // With CallerAsks the dialog's own question about replacing a file is switched off; empty
  // options keep it on.
  return QFileDialog::getSaveFileName(opener.window(), title, folder, filter, nullptr,
                                      overwrite == Overwrite::CallerAsks
                                          ? QFileDialog::DontConfirmOverwrite
                                          : QFileDialog::Options());
}

QString QtDialogService::openFileName(const QString& title, const QString& folder,
                                      const QString& filter, QWidget* parent) {
  const Opener opener(parent);
  return QFileDialog::getOpenFileName(opener.window(), title, folder, filter);
}

bool QtDialogService::choosePrinter(QPrinter& printer, int pageCount, QWidget* parent) {
  const Opener opener(parent);
  QPrintDialog dialog(&printer, opener.window());
  // Bounds the page range the user can enter to 1 up to pageCount; the option on the next line
  // makes the range available. The choices land in the caller's `printer`, which the dialog works
  // on directly.
  dialog.setMinMax(1, pageCount);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange);
  return dialog.exec() == QDialog::Accepted;
}

bool QtDialogService::chooseFont(QFont& font, QWidget* parent) {
  bool ok = false;
  const Opener opener(parent);
  const QFont chosen = QFontDialog::getFont(&ok, font, opener.window());
  // `font` is both the starting choice and the result, so it is written only after the user
  // accepts.
  if (ok) font = chosen;
  return ok;
}
