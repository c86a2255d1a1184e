/*
 * Answers the program's dialogs from a queue so that no test waits for a user. Each question
 * records what was asked and then calls next(), which takes the first queued answer or falls back
 * to a default. The constructor keeps the service it replaced and the destructor reinstalls it, so
 * nested instances must end in reverse order.
 */
#include "support/ScriptedDialogs.h"

#include <QStringList>

#include "print/PageModelBuilder.h"

namespace testsupport {

ScriptedDialogs::ScriptedDialogs() : previous_(DialogService::install(this)) {}

ScriptedDialogs::~ScriptedDialogs() { DialogService::install(previous_); }

template <typename T>
T ScriptedDialogs::next(const T& otherwise, const QString& question) {
  if (answers.isEmpty()) return otherwise;
  // An answer of another type stays at the head of the queue. With Button::Yes queued before a
  // file name, a save dialog finds no QString, logs its title in `unexpected` and cancels; the Yes
  // then serves the next message.
  if (const T* answer = std::get_if<T>(&answers.first())) {
    // Copied before removeFirst(), because `answer` points into the element being removed.
    const T value = *answer;
    answers.removeFirst();
    return value;
  }
  unexpected << question;
  return otherwise;
}

DialogService::Button ScriptedDialogs::message(Kind kind, const QString& title, const QString& text,
                                               Buttons buttons, QWidget*) {
  shown.append({kind, title, text, buttons});
  const Button otherwise = buttons == Buttons::Ok               ? Button::Ok
                           : buttons == Buttons::YesNoDefaultNo ? Button::No
                                                                : Button::Yes;
  return next(otherwise, text);
}

void ScriptedDialogs::preview(std::shared_ptr<print::PageModelBuilder> pages, QWidget*) {
  ++previews;
  lastPreview = pages->finish();
}

QString ScriptedDialogs::saveFileName(const QString& title, const QString& folder, const QString&,
                                      QWidget*, Overwrite overwrite) {
  asked << title;
  folders << folder;
  overwrites << overwrite;
  return next(QString(), title);
}

QString ScriptedDialogs::openFileName(const QString& title, const QString& folder, const QString&,
                                      QWidget*) {
  asked << title;
  folders << folder;
  return next(QString(), title);
}

bool ScriptedDialogs::choosePrinter(QPrinter&, int, QWidget*) {
  asked << QStringLiteral("Imprimir");
  return next(false, QStringLiteral("Imprimir"));
}

bool ScriptedDialogs::chooseFont(QFont&, QWidget*) {
  asked << QStringLiteral("Fonte");
  return next(false, QStringLiteral("Fonte"));
}

QStringList ScriptedDialogs::texts() const {
  QStringList out;
  for (const Shown& s : shown) out << s.text;
  return out;
}

}  // namespace testsupport
