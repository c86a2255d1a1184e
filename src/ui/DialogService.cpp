#include "ui/DialogService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace {

DialogService* installed = nullptr;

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
    box.setDefaultButton(static_cast<QPushButton*>(yes));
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
