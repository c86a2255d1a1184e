#include "app/TFPrincipal.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScopeGuard>
#include <QStatusBar>

#include "app/AppObjects.h"
#include "app/StationStartup.h"
#include "db/TDmOpcoes.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "ui/ControlMark.h"
#include "ui/DialogService.h"
#include "ui_TFPrincipal.h"

namespace {

const QString kCaption = QStringLiteral("Ordalo 2013");

// Disables the server-only buttons under `widget`, not those of other windows it owns.
void disableServerOnly(QWidget* widget) {
  for (QObject* child : widget->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->isWindow()) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(w);
        button && mark(button) == ControlMark::ServerOnly)
      button->setEnabled(false);
    disableServerOnly(w);
  }
}

}  // namespace

TFPrincipal::TFPrincipal(AppObjects& app, QWidget* parent)
    : QMainWindow(parent), app_(app), ui_(std::make_unique<Ui::TFPrincipal>()) {
  ui_->setupUi(this);
  setUpStatusBar();
  connect(ui_->BtSair, &QToolButton::clicked, this, &QWidget::close);

  StationStartup startup(station(), app_.clientes()->workingDatabase(), DialogService::instance());
  started_ = startup.run();
  if (!started_) return;

  switch (station().mode) {
    case StationMode::Plain:
      setWindowTitle(kCaption);
      habilita_server(false);
      break;
    case StationMode::Server:
      setWindowTitle(kCaption + QStringLiteral(" - Servidor"));
      habilita_server(true);
      break;
    case StationMode::Notebook:
      setWindowTitle(kCaption + QStringLiteral(" - Notebook"));
      habilita_server(false);
      carrega_config_note(this);
      break;
  }
  status_[2]->setText(QStringLiteral("Versão ") + station().version);
  status_[0]->setText(station().contactLines.value(5));
}

TFPrincipal::~TFPrincipal() = default;

Station& TFPrincipal::station() { return app_.station(); }
const Station& TFPrincipal::station() const { return app_.station(); }

void TFPrincipal::setUpStatusBar() {
  const int widths[3] = {450, 210, 50};
  for (int i = 0; i < 3; ++i) {
    status_[i] = new QLabel(statusBar());
    status_[i]->setObjectName(QStringLiteral("LbStatus%1").arg(i + 1));
    status_[i]->setMinimumWidth(widths[i]);
    status_[i]->setFrameShape(QFrame::StyledPanel);
    statusBar()->addWidget(status_[i]);
  }
  status_[2]->setAlignment(Qt::AlignCenter);
}

QString TFPrincipal::statusText(int panel) const {
  return panel >= 0 && panel < 3 ? status_[panel]->text() : QString();
}

void TFPrincipal::habilita_server(bool enabled) {
  ui_->BtAtualizar_Base->setEnabled(enabled);
  ui_->BtExportar->setEnabled(enabled);
  ui_->AtualizarBase1->setEnabled(enabled);
  ui_->ExportarPedidos1->setEnabled(enabled);
}

void TFPrincipal::carrega_config_note(QWidget* window) {
  if (!station().notebook || !window) return;
  // Embedded list panels are child widgets, so their buttons are reached on the way down.
  disableServerOnly(window);
}

void TFPrincipal::carrega_query() {
  app_.representadas()->Abre_Representadas();
  app_.vendedores()->Abre_Vendedores();
  app_.transportadoras()->Abre_Transportadoras();
  app_.categorias()->Abre_Categorias();
  app_.clientes()->Abre_Clientes();
  station().packaging = app_.opcoes()->Get_Embalagem();
}

void TFPrincipal::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // The splash goes even when the first data access fails; the error is shown after it.
  auto closeSplash = qScopeGuard([this] { app_.closeSplash(); });
  carrega_query();
}
