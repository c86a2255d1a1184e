#pragma once

#include <QString>

class QWidget;

// The system shell's "open": a file with its program, a web address in the browser, a
// "mailto:" address in the mail program. Tests install a scripted one that records what
// was opened.
class ShellService {
 public:
  virtual ~ShellService();

  // Asks the shell to open `target`; false when it could not be started.
  virtual bool open(const QString& target, QWidget* parent = nullptr) = 0;

  // The service in use: the one installed last, else the real one.
  static ShellService& instance();
  // Installs `service` (not owned; nullptr puts the real one back) and returns the previous one.
  static ShellService* install(ShellService* service);
};

// The real service: xdg-open, with the target as its one argument (no shell in between, so
// nothing in the target is interpreted).
class XdgShellService : public ShellService {
 public:
  bool open(const QString& target, QWidget* parent) override;
};
