#pragma once

#include <QList>
#include <QStringList>

#include "ui/ShellService.h"

namespace testsupport {

// A shell service for tests: records what was opened and opens nothing. Installs itself
// while it lives and puts the previous service back when it goes.
class ScriptedShell : public ShellService {
 public:
  ScriptedShell();
  ~ScriptedShell() override;

  bool open(const QString& target, QWidget* parent) override;
  // Records the message and answers the first of `mailResults`, else 0.
  int sendMail(const QString& subject, const QString& body, const QString& recipient,
               const QString& attachment, QWidget* parent) override;
  // Records the message with all its files (`attachment` the first) and answers as above.
  int sendMailWithFiles(const QString& subject, const QString& body, const QString& recipient,
                        const QStringList& attachments, QWidget* parent) override;

  struct Mail {
    QString subject;
    QString body;
    QString recipient;
    QString attachment;
    QStringList attachments;
  };

  QStringList opened;
  QList<Mail> mails;
  QList<int> mailResults;

 private:
  ShellService* previous_;
};

}  // namespace testsupport
