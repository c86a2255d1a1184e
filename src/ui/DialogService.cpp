#include "ui/DialogService.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <utility>

#include "print/PageModelBuilder.h"
#include "print/PreviewDialog.h"

namespace {

DialogService* installed = nullptr;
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
  return QMessageBox::NoIcon;
}

}  // namespace

DialogService::~DialogService() = default;

QString applicationTitle() { return applicationTitleText(); }

void setApplicationTitle(const QString& title) { applicationTitleText() = title; }

DialogService& DialogService::instance() {
  static QtDialogService qtService;
  return installed ? *installed : qtService;
}

DialogService* DialogService::install(DialogService* service) {
  return std::exchange(installed, service);
}

DialogService::Button QtDialogService::message(Kind kind, const QString& title, const QString& text,
                                               Buttons buttons, QWidget* parent) {
  QMessageBox box(iconOf(kind), title, text, QMessageBox::NoButton,
                  parent ? parent : QApplication::activeWindow());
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
    box.setDefaultButton(static_cast<QPushButton*>(buttons == Buttons::YesNoDefaultNo ? no : yes));
    box.setEscapeButton(cancel ? cancel : no);
  }
  box.exec();
  QAbstractButton* chosen = box.clickedButton();
  if (chosen == yes && yes) return Button::Yes;
  if (chosen == no && no) return Button::No;
  if (chosen == cancel && cancel) return Button::Cancel;
  if (buttons == Buttons::Ok) return Button::Ok;
  return cancel ? Button::Cancel : Button::No;
}

void QtDialogService::preview(std::shared_ptr<print::PageModelBuilder> pages, QWidget* parent) {
  print::PreviewDialog dialog(std::move(pages), parent);
  // Asked through the service in use, so that a scripted one answers for a real preview too.
  dialog.pdfFileName = [](QWidget* owner) {
    QString name = instance().saveFileName(QStringLiteral("Salvar como PDF"), QDir::homePath(),
                                           QStringLiteral("PDF (*.pdf)"), owner);
    if (!name.isEmpty() && !name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
      name += QLatin1String(".pdf");
    return name;
  };
  dialog.printSetup = [](QPrinter& printer, int pageCount, QWidget* owner) {
    return instance().choosePrinter(printer, pageCount, owner);
  };
  dialog.showError = [](const QString& text, QWidget* owner) {
    instance().message(Kind::Error, QStringLiteral("Erro"), text, Buttons::Ok, owner);
  };
  dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
  dialog.exec();
}

QString QtDialogService::saveFileName(const QString& title, const QString& folder,
                                      const QString& filter, QWidget* parent, Overwrite overwrite) {
  return QFileDialog::getSaveFileName(parent, title, folder, filter, nullptr,
                                      overwrite == Overwrite::CallerAsks
                                          ? QFileDialog::DontConfirmOverwrite
                                          : QFileDialog::Options());
}

QString QtDialogService::openFileName(const QString& title, const QString& folder,
                                      const QString& filter, QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

bool QtDialogService::choosePrinter(QPrinter& printer, int pageCount, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setMinMax(1, pageCount);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange);
  return dialog.exec() == QDialog::Accepted;
}

bool QtDialogService::chooseFont(QFont& font, QWidget* parent) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, parent);
  if (ok) font = chosen;
  return ok;
}
