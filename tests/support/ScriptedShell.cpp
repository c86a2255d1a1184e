/*
 * Records opened targets and mails in lists instead of passing them on, and reports success unless
 * a result is queued. Both mail methods fill the same Mail record and draw from the same
 * `mailResults` queue, so queued results follow the order of the calls, whichever method is used.
 */
#include "support/ScriptedShell.h"

namespace testsupport {

ScriptedShell::ScriptedShell() : previous_(ShellService::install(this)) {}

ScriptedShell::~ScriptedShell() { ShellService::install(previous_); }

bool ScriptedShell::open(const QString& target, QWidget*) {
  opened << target;
  return true;
}

int ScriptedShell::sendMail(const QString& subject, const QString& body, const QString& recipient,
                            const QString& attachment, QWidget*) {
  // An empty attachment name gives an empty list, not a list holding one empty name.
  mails << Mail{subject, body, recipient, attachment,
                attachment.isEmpty() ? QStringList() : QStringList{attachment}};
  return mailResults.isEmpty() ? 0 : mailResults.takeFirst();
}

int ScriptedShell::sendMailWithFiles(const QString& subject, const QString& body,
                                     const QString& recipient, const QStringList& attachments,
                                     QWidget*) {
  mails << Mail{subject, body, recipient, attachments.value(0), attachments};
  return mailResults.isEmpty() ? 0 : mailResults.takeFirst();
}

}  // namespace testsupport
