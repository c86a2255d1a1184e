#include "ui/ShellService.h"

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

ShellService* ShellService::install(ShellService* service) {
  return std::exchange(installed, service);
}

bool XdgShellService::open(const QString& target, QWidget*) {
  return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}
