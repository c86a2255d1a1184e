#include "support/ScriptedDialogs.h"

#include <QStringList>

namespace testsupport {

ScriptedDialogs::ScriptedDialogs() : previous_(DialogService::install(this)) {}

ScriptedDialogs::~ScriptedDialogs() { DialogService::install(previous_); }

DialogService::Button ScriptedDialogs::message(Kind kind, const QString& title, const QString& text,
                                               Buttons buttons, QWidget*) {
  shown.append({kind, title, text, buttons});
  if (!answers.isEmpty()) return answers.takeFirst();
  return buttons == Buttons::Ok ? Button::Ok : Button::Yes;
}

QStringList ScriptedDialogs::texts() const {
  QStringList out;
  for (const Shown& s : shown) out << s.text;
  return out;
}

}  // namespace testsupport
