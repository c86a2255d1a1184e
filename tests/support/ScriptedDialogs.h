#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "ui/DialogService.h"

namespace testsupport {

// A dialog service for tests: records every message and answers from a queue; with the
// queue empty it answers OK to an OK box and Yes to the others. Installs itself while it
// lives and puts the previous service back when it goes.
class ScriptedDialogs : public DialogService {
 public:
  struct Shown {
    Kind kind;
    QString title;
    QString text;
    Buttons buttons;
  };

  ScriptedDialogs();
  ~ScriptedDialogs() override;

  Button message(Kind kind, const QString& title, const QString& text, Buttons buttons,
                 QWidget* parent) override;

  QList<Shown> shown;
  QList<Button> answers;

  // Texts of the messages shown, in order.
  QStringList texts() const;
  void clear() {
    shown.clear();
    answers.clear();
  }

 private:
  DialogService* previous_;
};

}  // namespace testsupport
