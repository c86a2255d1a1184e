#include "support/ScriptedShell.h"

namespace testsupport {

ScriptedShell::ScriptedShell() : previous_(ShellService::install(this)) {}

ScriptedShell::~ScriptedShell() { ShellService::install(previous_); }

bool ScriptedShell::open(const QString& target, QWidget*) {
  opened << target;
  return true;
}

}  // namespace testsupport
