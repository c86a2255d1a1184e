#pragma once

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

  QStringList opened;

 private:
  ShellService* previous_;
};

}  // namespace testsupport
