#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The system shell's "open": a file with its program, a web address in the browser, a
// "mailto:" address in the mail program. Tests install a scripted one that records what
// was opened.
class ShellService {
 public:
  virtual ~ShellService();

  // Asks the shell to open `target`; false when it could not be started.
  virtual bool open(const QString& target, QWidget* parent = nullptr) = 0;

  // Hands a new message to the desktop's mail program, whose compose window opens for the
  // user to review and send it. No recipient when `recipient` is empty, no attachment when
  // `attachment` is. Returns 0 when the mail program took the message, -1 when there is no
  // mail program, another code when the hand-off failed. Whether the user then sends the
  // message or abandons it is the mail program's business: nothing comes back of it.
  virtual int sendMail(const QString& subject, const QString& body, const QString& recipient,
                       const QString& attachment, QWidget* parent = nullptr) = 0;
  // The same with every file of `attachments` attached. A service that can attach only one
  // file answers -1 for more.
  virtual int sendMailWithFiles(const QString& subject, const QString& body,
                                const QString& recipient, const QStringList& attachments,
                                QWidget* parent = nullptr);

  // The service in use: the one installed last, else the real one.
  static ShellService& instance();
  // Installs `service` (not owned; nullptr puts the real one back) and returns the previous one.
  static ShellService* install(ShellService* service);
};

// The real service: xdg-open, with the target as its one argument, and xdg-email, each
// value the argument of its option (no shell in between, so nothing in a value is
// interpreted).
class XdgShellService : public ShellService {
 public:
  bool open(const QString& target, QWidget* parent) override;
  int sendMail(const QString& subject, const QString& body, const QString& recipient,
               const QString& attachment, QWidget* parent) override;
  int sendMailWithFiles(const QString& subject, const QString& body, const QString& recipient,
                        const QStringList& attachments, QWidget* parent) override;

  // The arguments of xdg-email for a message.
  static QStringList mailArguments(const QString& subject, const QString& body,
                                   const QString& recipient, const QString& attachment);
  static QStringList mailArguments(const QString& subject, const QString& body,
                                   const QString& recipient, const QStringList& attachments);
  // How long the hand-off is waited for: some mail programs keep xdg-email running for as
  // long as their first window is open.
  static constexpr int kMailWaitMs = 15000;
};
