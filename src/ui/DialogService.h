#pragma once

#include <QString>

class QWidget;

// Every message box of the program goes through this service, so that tests can install a
// scripted one that records what was shown and answers from a queue.
class DialogService {
 public:
  enum class Kind { Error, Information, Warning, Confirmation };
  enum class Buttons { Ok, YesNo, YesNoCancel };
  enum class Button { Ok, Yes, No, Cancel };

  virtual ~DialogService();

  // Shows a modal message and returns the button chosen. Closing the box by Escape or the
  // window's close button answers No (Yes/No), Cancel (Yes/No/Cancel) or OK.
  virtual Button message(Kind kind, const QString& title, const QString& text,
                         Buttons buttons = Buttons::Ok, QWidget* parent = nullptr) = 0;

  // The service in use: the one installed last, else the Qt one.
  static DialogService& instance();
  // Installs `service` (not owned; nullptr puts the Qt one back) and returns the previous one.
  static DialogService* install(DialogService* service);
};

// The real service: Qt message boxes with the program's Portuguese button texts.
class QtDialogService : public DialogService {
 public:
  Button message(Kind kind, const QString& title, const QString& text, Buttons buttons,
                 QWidget* parent) override;
};
