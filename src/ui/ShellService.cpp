/*
 * Hands files, addresses and new messages to the desktop by running xdg-open and xdg-email as
 * separate processes. Callers reach a service through instance(), which yields the installed one
 * or else the xdg one. In the xdg service both mail calls end in sendMailWithFiles, which starts
 * xdg-email with the built arguments and turns its outcome into 0, -1 or another code, blocking
 * the caller meanwhile.
 */
#include "ui/ShellService.h"

#include <QCoreApplication>
#include <QProcess>
#include <utility>

namespace {

ShellService* installed = nullptr;

}  // namespace

ShellService::~ShellService() = default;

ShellService& ShellService::instance() {
  static XdgShellService xdg;
  return installed ? *installed : xdg;
}

// Handing back the previous pointer lets a caller reinstall it afterwards.
ShellService* ShellService::install(ShellService* service) {
  return std::exchange(installed, service);
}

int ShellService::sendMailWithFiles(const QString& subject, const QString& body,
                                    const QString& recipient, const QStringList& attachments,
                                    QWidget* parent) {
  // With no files, value(0) yields an empty string, which sendMail takes as no attachment.
  if (attachments.size() > 1) return -1;
  return sendMail(subject, body, recipient, attachments.value(0), parent);
}

// True means only that xdg-open started; its exit code is not seen.
bool XdgShellService::open(const QString& target, QWidget*) {
  return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

QStringList XdgShellService::mailArguments(const QString& subject, const QString& body,
                                           const QString& recipient, const QString& attachment) {
  return mailArguments(subject, body, recipient,
                       attachment.isEmpty() ? QStringList() : QStringList{attachment});
}

QStringList XdgShellService::mailArguments(const QString& subject, const QString& body,
                                           const QString& recipient,
                                           const QStringList& attachments) {
  // --utf8: QProcess hands the arguments over in UTF-8, whatever the locale says.
  QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                   QStringLiteral("--body"), body};
  // An address given after --to is never taken for an option or a whole mailto: address.
  if (!recipient.trimmed().isEmpty()) args << QStringLiteral("--to") << recipient.trimmed();
  // Each file gets an --attach of its own; empty names are skipped, so no option is left without a
  // value.
  for (const QString& attachment : attachments)
    if (!attachment.isEmpty()) args << QStringLiteral("--attach") << attachment;
  return args;
}

int XdgShellService::sendMail(const QString& subject, const QString& body, const QString& recipient,
                              const QString& attachment, QWidget* parent) {
  return sendMailWithFiles(subject, body, recipient,
                           attachment.isEmpty() ? QStringList() : QStringList{attachment}, parent);
}

int XdgShellService::sendMailWithFiles(const QString& subject, const QString& body,
                                       const QString& recipient, const QStringList& attachments,
                                       QWidget*) {
  // xdg-email's own code for "no program could take it" (no mail program configured).
  constexpr int kNoMailProgram = 3;
  // Owned by the application object because it may outlive this call, when the wait below runs
  // out.
  auto* process = new QProcess(QCoreApplication::instance());
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  process->start(QStringLiteral("xdg-email"), mailArguments(subject, body, recipient, attachments));
  if (!process->waitForStarted()) {
    // A process that failed to start never emits finished, so the connection above would not
    // delete it.
    process->deleteLater();
    return -1;
  }
  // Still running after the wait: the mail program itself is showing the message.
  if (!process->waitForFinished(kMailWaitMs)) return 0;
  // After a crash the exit code means nothing.
  if (process->exitStatus() != QProcess::NormalExit) return -1;
  const int code = process->exitCode();
  // So 0 stays 0, 3 becomes -1 and 4 is returned as 4.
  return code == kNoMailProgram ? -1 : code;
}
