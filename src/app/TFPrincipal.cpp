#include "app/TFPrincipal.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "about/TFSobre.h"
#include "app/AppObjects.h"
#include "app/MainPanels.h"
#include "app/PanelCreators.h"
#include "app/StationConfig.h"
#include "app/StationStartup.h"
#include "app/TFOpcoes.h"
#include "charts/TFClientes_Sem_Compra.h"
#include "charts/TFGraficos.h"
#include "db/DbError.h"
#include "db/SafeFile.h"
#include "db/SchemaUpgrade.h"
#include "db/TDmOpcoes.h"
#include "labels/TFOpcoes_Etiquetas.h"
#include "orders/TDmItems_Pedidos.h"
#include "orders/TDmPedidos.h"
#include "orders/TFOpcoes_Pedido.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "sync/NotebookRefresh.h"
#include "sync/TFExportar.h"
#include "ui/ControlMark.h"
#include "ui/DialogService.h"
#include "ui/ListGrid.h"
#include "ui/ListPanel.h"
#include "ui/TFUtil.h"
#include "ui_TFPrincipal.h"

namespace {

const QString kCaption = QStringLiteral("Ordalo 2013");
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 534;
constexpr int kTitleRefreshMs = 500;
constexpr int kReachable = 100;              // pixels of the window that stay on the screen
constexpr int kTitleStripColour = 14408667;  // $00BBGGRR: light grey
constexpr int kStatusWidths[3] = {450, 210, 50};

QColor fromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// The first of `names` the desktop's icon theme (or the fallback theme) has.
QIcon themeIcon(const QStringList& names) {
  for (const QString& name : names)
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  return {};
}

}  // namespace

TFPrincipal::TFPrincipal(AppObjects& app, QWidget* parent)
    : QMainWindow(parent), app_(app), ui_(std::make_unique<Ui::TFPrincipal>()) {
  // The shared utilities exist from the start: their keyboard rules hold in this window too.
  TFUtil::instance();
  ui_->setupUi(this);
  ui_->LbAviso->hide();
  setUpStatusBar();
  QPalette strip = ui_->PnTitulo->palette();
  strip.setColor(QPalette::Window, fromBgr(kTitleStripColour));
  ui_->PnTitulo->setPalette(strip);
  setUpToolbar();
  setUpMenus();
  titleTimer_ = new QTimer(this);
  titleTimer_->setObjectName(QStringLiteral("TimerTitulo"));
  titleTimer_->setSingleShot(true);
  titleTimer_->setInterval(kTitleRefreshMs);
  connect(titleTimer_, &QTimer::timeout, this, &TFPrincipal::refreshTitle);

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
  fitStatusPanels();
  placeWindow();
}

TFPrincipal::~TFPrincipal() = default;

Station& TFPrincipal::station() { return app_.station(); }
const Station& TFPrincipal::station() const { return app_.station(); }

void TFPrincipal::setUpStatusBar() {
  const int* widths = kStatusWidths;
  for (int i = 0; i < 3; ++i) {
    status_[i] = new QLabel(statusBar());
    status_[i]->setObjectName(QStringLiteral("LbStatus%1").arg(i + 1));
    status_[i]->setFrameShape(QFrame::StyledPanel);
    statusBar()->addWidget(status_[i]);
  }
  status_[0]->setFixedWidth(widths[0]);
  status_[1]->setFixedWidth(widths[1]);
  status_[2]->setFixedWidth(widths[2]);
  status_[2]->setAlignment(Qt::AlignCenter);
  // Disabled for input, yet its texts read as plainly as an enabled bar's.
  QPalette palette = statusBar()->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
    palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
  statusBar()->setPalette(palette);
  statusBar()->setEnabled(false);
}

void TFPrincipal::fitStatusPanels() {
  // The contact text shows whole: its panel widens into the empty middle one when it must.
  const auto room = [](const QLabel* label, const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(label->text()) + 2 * label->frameWidth() +
           2 * label->margin() + 4;
  };
  const int contact = std::max(kStatusWidths[0], room(status_[0], status_[0]->font()));
  status_[0]->setFixedWidth(contact);
  // The version keeps to its 50 pixels, in a smaller type when it must (still readable); when
  // even that is cut, its panel widens too.
  QFont font = status_[2]->font();
  while (room(status_[2], font) > kStatusWidths[2]) {
    if (font.pointSizeF() >= 6.5)
      font.setPointSizeF(font.pointSizeF() - 0.5);
    else if (font.pointSizeF() <= 0 && font.pixelSize() > 8)
      font.setPixelSize(font.pixelSize() - 1);
    else
      break;
  }
  status_[2]->setFont(font);
  const int version = std::max(kStatusWidths[2], room(status_[2], font));
  status_[2]->setFixedWidth(version);
  status_[1]->setFixedWidth(
      std::max(0, kStatusWidths[1] - (contact - kStatusWidths[0]) - (version - kStatusWidths[2])));
}

void TFPrincipal::setUpToolbar() {
  // At most one panel button shows pressed; the hidden member releases them all.
  panelButtons_ = new QButtonGroup(this);
  panelButtons_->setExclusive(true);
  for (QToolButton* button :
       {ui_->BtClientes, ui_->BtVendedores, ui_->BtTransportadoras, ui_->BtRepresentadas,
        ui_->BtProdutos, ui_->BtPedidos, ui_->BtAdiantamentos, ui_->BtAgenda, ui_->BtNenhum})
    panelButtons_->addButton(button);
  ui_->BtNenhum->hide();
  // The toolbar repeats the menu: kept out of the focus, so that Tab, a click or a hidden
  // panel never leaves the keyboard on a picture button, where Enter would switch panels.
  for (QToolButton* button : ui_->PnBotoes->findChildren<QToolButton*>())
    button->setFocusPolicy(Qt::NoFocus);

  popupAdiantamentos_ = new QMenu(this);
  popupAdiantamentos_->setObjectName(QStringLiteral("PmAdiantamentos"));
  popupAdiantamentos_->addAction(ui_->Vendedores2);
  popupAdiantamentos_->addAction(ui_->representadas2);

  // Pictures from the desktop's icon theme; captions and hints stay as they are.
  const std::pair<QToolButton*, QStringList> pictures[] = {
      {ui_->BtClientes, {"x-office-address-book", "avatar-default"}},
      {ui_->BtVendedores, {"system-users", "avatar-default"}},
      {ui_->BtTransportadoras, {"mail-forward", "go-next"}},
      {ui_->BtRepresentadas, {"network-workgroup", "folder-remote"}},
      {ui_->BtProdutos, {"package-x-generic"}},
      {ui_->BtPedidos, {"x-office-document", "text-x-generic"}},
      {ui_->BtAdiantamentos, {"accessories-calculator", "x-office-spreadsheet"}},
      {ui_->BtAgenda, {"x-office-calendar"}},
      {ui_->BtGraficos, {"utilities-system-monitor", "x-office-presentation"}},
      {ui_->BtAtualizar_Base, {"view-refresh", "emblem-synchronizing"}},
      {ui_->BtExportar, {"network-server", "go-up"}},
      {ui_->BtSair, {"application-exit", "system-log-out"}},
  };
  for (const auto& [button, names] : pictures) button->setIcon(themeIcon(names));
  // No button narrower than its caption: the window keeps room for the whole row.
  for (QToolButton* button : ui_->PnBotoes->findChildren<QToolButton*>())
    button->setMinimumWidth(std::max(button->minimumWidth(), button->sizeHint().width()));

  connect(ui_->BtClientes, &QToolButton::clicked, this, &TFPrincipal::Clientes1Click);
  connect(ui_->BtVendedores, &QToolButton::clicked, this, &TFPrincipal::Vendedores1Click);
  connect(ui_->BtTransportadoras, &QToolButton::clicked, this, &TFPrincipal::Transportadoras1Click);
  connect(ui_->BtRepresentadas, &QToolButton::clicked, this, &TFPrincipal::Fornecedores1Click);
  connect(ui_->BtProdutos, &QToolButton::clicked, this, &TFPrincipal::Produtos1Click);
  connect(ui_->BtPedidos, &QToolButton::clicked, this, &TFPrincipal::Pedidos1Click);
  connect(ui_->BtAdiantamentos, &QToolButton::clicked, this, &TFPrincipal::BtAdiantamentosClick);
  connect(ui_->BtAgenda, &QToolButton::clicked, this, &TFPrincipal::btagendaClick);
  connect(ui_->BtGraficos, &QToolButton::clicked, this, &TFPrincipal::Graficos1Click);
  connect(ui_->BtAtualizar_Base, &QToolButton::clicked, this, &TFPrincipal::AtualizarBase1Click);
  connect(ui_->BtExportar, &QToolButton::clicked, this, &TFPrincipal::ExportarPedidos1Click);
  connect(ui_->BtSair, &QToolButton::clicked, this, &QWidget::close);
}

void TFPrincipal::setUpMenus() {
  connect(ui_->Clientes1, &QAction::triggered, this, &TFPrincipal::Clientes1Click);
  connect(ui_->Vendedores1, &QAction::triggered, this, &TFPrincipal::Vendedores1Click);
  connect(ui_->Transportadoras1, &QAction::triggered, this, &TFPrincipal::Transportadoras1Click);
  connect(ui_->Fornecedores1, &QAction::triggered, this, &TFPrincipal::Fornecedores1Click);
  connect(ui_->Produtos1, &QAction::triggered, this, &TFPrincipal::Produtos1Click);
  connect(ui_->Categorias1, &QAction::triggered, this, &TFPrincipal::Categorias1Click);
  connect(ui_->Pedidos1, &QAction::triggered, this, &TFPrincipal::Pedidos1Click);
  connect(ui_->Vendedores2, &QAction::triggered, this, &TFPrincipal::Vendedores2Click);
  connect(ui_->representadas2, &QAction::triggered, this, &TFPrincipal::representadas2Click);
  connect(ui_->Agenda1, &QAction::triggered, this, &TFPrincipal::btagendaClick);
  connect(ui_->Graficos1, &QAction::triggered, this, &TFPrincipal::Graficos1Click);
  connect(ui_->ClientesSemCompra1, &QAction::triggered, this,
          &TFPrincipal::ClientesSemCompra1Click);
  connect(ui_->ConfigurarCalculo1, &QAction::triggered, this,
          &TFPrincipal::ConfigurarCalculo1Click);
  connect(ui_->AtualizarBase1, &QAction::triggered, this, &TFPrincipal::AtualizarBase1Click);
  connect(ui_->ExportarPedidos1, &QAction::triggered, this, &TFPrincipal::ExportarPedidos1Click);
  connect(ui_->FazerCopia1, &QAction::triggered, this, &TFPrincipal::FazerCopia1Click);
  connect(ui_->RestaurarCopia1, &QAction::triggered, this, &TFPrincipal::RestaurarCopia1Click);
  connect(ui_->SobreOrdalo1, &QAction::triggered, this, &TFPrincipal::SobreOrdalo1Click);
  connect(ui_->ConfigurarEtiquetas1, &QAction::triggered, this, [this] {
    auto* dialog = findChild<TFOpcoes_Etiquetas*>();
    if (!dialog)
      dialog = new TFOpcoes_Etiquetas(station(), app_.clientes()->workingDatabase().Trans, this);
    dialog->exec();
  });
  connect(ui_->ConfigurarCabecalho1, &QAction::triggered, this, [this] {
    // Created on first use and kept.
    auto* header = findChild<TFOpcoes_Pedido*>();
    if (!header) header = new TFOpcoes_Pedido(app_.orderContext(), this);
    header->exec();
  });
}

void TFPrincipal::createPanels() {
  if (!panels_.isEmpty()) return;
  for (const MainPanel& slot : mainPanels()) {
    const PanelCreator creator = panelCreators().value(slot.objectName);
    if (!creator) qFatal("no panel for the slot %s", qPrintable(slot.objectName));
    ListPanel* panel = creator(app_, ui_->PnFrames);
    panel->setObjectName(slot.objectName);
    setMark(panel, ControlMark::Panel);
    panel->hide();
    ui_->LayoutFrames->addWidget(panel);
    panels_.insert(slot.objectName, panel);
  }
  // The station mode was fixed before the panels existed: their buttons follow it now.
  carrega_config_note(this);
}

ListPanel* TFPrincipal::panel(const QString& objectName) const { return panels_.value(objectName); }

QString TFPrincipal::statusText(int panel) const {
  return panel >= 0 && panel < 3 ? status_[panel]->text() : QString();
}

void TFPrincipal::showNotice(const QString& text) {
  ui_->LbAviso->setText(text);
  ui_->LbAviso->setVisible(!text.isEmpty());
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
  disableServerOnlyButtons(window);
}

void TFPrincipal::carrega_query() {
  app_.representadas()->Abre_Representadas();
  app_.vendedores()->Abre_Vendedores();
  app_.transportadoras()->Abre_Transportadoras();
  app_.categorias()->Abre_Categorias();
  app_.clientes()->Abre_Clientes();
  station().packaging = app_.opcoes()->Get_Embalagem();
  // A database made by an older program gets the columns and the lookups' indexes added
  // since, then orders left half typed by a program that ended are let go. Only
  // housekeeping: on a failure it is tried again at the next start, and each screen copes
  // with a column or index still missing.
  try {
    db::schema::upgrade(app_.pedidos()->workingDatabase().Db);
    app_.pedidos()->releaseAbandonedReservations();
  } catch (const db::DbError&) {
  }
  Pedidos1Click();
  titleTimer_->start();
}

// Panel entries -------------------------------------------------------------------------

void TFPrincipal::Clientes1Click() { showPanel(QStringLiteral("FrClientes")); }
void TFPrincipal::Vendedores1Click() { showPanel(QStringLiteral("FrVendedores")); }
void TFPrincipal::Transportadoras1Click() { showPanel(QStringLiteral("FrTransportadoras")); }
void TFPrincipal::Fornecedores1Click() { showPanel(QStringLiteral("FrRepresentadas")); }
void TFPrincipal::Produtos1Click() { showPanel(QStringLiteral("FrProdutos")); }
void TFPrincipal::Categorias1Click() { showPanel(QStringLiteral("FrCategorias")); }
void TFPrincipal::Pedidos1Click() { showPanel(QStringLiteral("FrPedidos")); }
void TFPrincipal::Vendedores2Click() { showPanel(QStringLiteral("FrAdiantamentos")); }
void TFPrincipal::representadas2Click() { showPanel(QStringLiteral("FrVales")); }
void TFPrincipal::btagendaClick() { showPanel(QStringLiteral("fragenda")); }

void TFPrincipal::Graficos1Click() {
  // Created on first use and kept.
  auto* graficos = findChild<TFGraficos*>();
  if (!graficos) graficos = new TFGraficos(app_.orderContext(), this);
  graficos->exec();
}

void TFPrincipal::ClientesSemCompra1Click() {
  auto* lapsed = findChild<TFClientes_Sem_Compra*>();
  if (!lapsed) lapsed = new TFClientes_Sem_Compra(app_.orderContext(), this);
  lapsed->exec();
}

void TFPrincipal::esconde_frame_aberto() {
  for (ListPanel* panel : std::as_const(panels_))
    if (!panel->isHidden()) panel->hide();
}

void TFPrincipal::showPanel(const QString& objectName) {
  ListPanel* panel = panels_.value(objectName);
  const MainPanel* slot = findMainPanel(objectName);
  if (!panel || !slot) return;
  esconde_frame_aberto();
  panel->inicializa();
  panel->show();
  if (auto* button = findChild<QToolButton*>(slot->button)) button->setChecked(true);
  ui_->LbTitulo->setText(slot->title);
  // The keys go on to the list shown, not to whatever took the focus from the hidden one.
  if (QWidget* first = panel->firstFocus()) first->setFocus(Qt::OtherFocusReason);
}

void TFPrincipal::BtAdiantamentosClick() {
  // The click pressed the button; it stays pressed only once an advances panel shows.
  QAbstractButton* pressed = ui_->BtNenhum;
  for (ListPanel* panel : std::as_const(panels_))
    if (!panel->isHidden())
      if (auto* button = findChild<QToolButton*>(findMainPanel(panel->objectName())->button))
        pressed = button;
  pressed->setChecked(true);
  popupAdiantamentos_->popup(adiantamentosPopupPosition());
}

QPoint TFPrincipal::adiantamentosPopupPosition() const {
  return ui_->BtAdiantamentos->mapToGlobal(QPoint(0, 0)) + QPoint(20, 70);
}

void TFPrincipal::ConfigurarCalculo1Click() {
  if (!opcoes_) opcoes_ = new TFOpcoes(app_, this);
  opcoes_->exec();
}

// Synchronisation, backup and about ------------------------------------------------------

void TFPrincipal::ExportarPedidos1Click() {
  if (!exportar_) exportar_ = new TFExportar(*app_.pedidos(), this);
  exportar_->exec();
  app_.pedidos()->Atualiza_Painel();
}

void TFPrincipal::AtualizarBase1Click() {
  NotebookRefresh refresh(app_.clientes()->workingDatabase().Db, app_.pedidos()->Db_Exportar,
                          station().dataFolder, StationConfig::dataFolder(station().notebookLines));
  if (refresh.run() == NotebookRefresh::Result::Done) Pedidos1Click();
}

void TFPrincipal::FazerCopia1Click() {
  if (TFUtil::Faz_Backup(app_.clientes()->workingDatabase().Db, station().dataFolder, false) != 0)
    carrega_query();
}

void TFPrincipal::RestaurarCopia1Click() {
  try {
    app_.pedidos()->Db_Exportar.close();
  } catch (const db::DbError&) {
  }
  if (TFUtil::Restaurar_Backup(app_.clientes()->workingDatabase().Db, station().dataFolder) != 0)
    carrega_query();
}

void TFPrincipal::SobreOrdalo1Click() {
  if (!sobre_) sobre_ = new TFSobre(station(), this);
  sobre_->exec();
}

// Showing and closing -------------------------------------------------------------------

void TFPrincipal::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Only a shown window knows its frame, which the centring counts in.
  if (centreOnShow_) {
    if (const QScreen* s = screen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(s->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  FormShow();
}

QString TFPrincipal::layoutPath(const QString& layoutName, bool builtIn) const {
  return QDir(station().executableFolder).filePath(ListGrid::layoutFileName(layoutName, builtIn));
}

void TFPrincipal::FormShow() {
  for (const MainPanel& slot : mainPanelsByLayout()) {
    ListPanel* panel = panels_.value(slot.objectName);
    ListGrid* grid = panel ? panel->grid() : nullptr;
    if (!grid) continue;
    grid->setToolTip(slot.layoutName);
    grid->restoreBuiltInLayout();
    // Without its built-in file written the user's file is not read: the grid keeps the
    // built-in columns. A missing or unreadable user file gives them too, silently.
    if (grid->saveLayout(layoutPath(slot.layoutName, true)))
      grid->loadLayout(layoutPath(slot.layoutName, false));
  }
  // The splash goes even when the first data access fails; the error is shown after it.
  auto closeSplash = qScopeGuard([this] { app_.closeSplash(); });
  carrega_query();
}

void TFPrincipal::closeEvent(QCloseEvent* event) {
  FormClose();
  QMainWindow::closeEvent(event);
}

void TFPrincipal::FormClose() {
  // Each grid on its own: a file that cannot be written costs only that grid's layout.
  for (const MainPanel& slot : mainPanelsByLayout())
    if (ListPanel* panel = panels_.value(slot.objectName); panel && panel->grid())
      panel->grid()->saveLayout(layoutPath(slot.layoutName, false));
  savePlacement();
}

void TFPrincipal::refreshTitle() {
  // Passing through another title makes the task list take the new one.
  const QString caption = windowTitle();
  setWindowTitle(QStringLiteral("Temp"));
  setApplicationTitle(QStringLiteral("Temp"));
  setApplicationTitle(caption);
  setWindowTitle(caption);
}

// Position and state --------------------------------------------------------------------

QString TFPrincipal::placementFileName() { return QStringLiteral("ordalo_janela.ini"); }

void TFPrincipal::placeWindow() {
  resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
  if (const QScreen* s = screen()) {
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(s->availableGeometry().center());
    move(frame.topLeft());
  }
  const QString path = QDir(station().executableFolder).filePath(placementFileName());
  centreOnShow_ = !QFileInfo::exists(path);
  if (centreOnShow_) return;
  QSettings file(path, QSettings::IniFormat);
  file.beginGroup(QStringLiteral("Janela"));
  bool ok[4] = {};
  const QRect saved(file.value(QStringLiteral("Esquerda")).toInt(&ok[0]),
                    file.value(QStringLiteral("Topo")).toInt(&ok[1]),
                    file.value(QStringLiteral("Largura")).toInt(&ok[2]),
                    file.value(QStringLiteral("Altura")).toInt(&ok[3]));
  const bool maximised = file.value(QStringLiteral("Maximizada")).toBool();
  if (ok[0] && ok[1] && ok[2] && ok[3] && saved.width() > 0 && saved.height() > 0)
    setGeometry(saved);
  if (maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

void TFPrincipal::savePlacement() const {
  const bool maximised = isMaximized();
  const QRect normal = maximised || isFullScreen() ? normalGeometry() : geometry();
  db::safefile::writeSettings(QDir(station().executableFolder).filePath(placementFileName()),
                              [&](QSettings& file) {
                                file.beginGroup(QStringLiteral("Janela"));
                                file.setValue(QStringLiteral("Esquerda"), normal.x());
                                file.setValue(QStringLiteral("Topo"), normal.y());
                                file.setValue(QStringLiteral("Largura"), normal.width());
                                file.setValue(QStringLiteral("Altura"), normal.height());
                                file.setValue(QStringLiteral("Maximizada"), maximised);
                                file.endGroup();
                              });
}

QPoint TFPrincipal::reachablePosition(const QRect& frame, const QSize& screen) {
  QPoint to = frame.topLeft();
  if (to.x() > screen.width() - kReachable) to.setX(screen.width() - kReachable);
  if (to.y() > screen.height() - kReachable) to.setY(screen.height() - kReachable);
  if (to.x() < kReachable - frame.width()) to.setX(kReachable - frame.width());
  if (to.y() < 0) to.setY(0);
  return to;
}

void TFPrincipal::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (!isVisible() ||
      (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
    return;
  const QScreen* s = screen();
  if (!s) return;
  // The whole desktop counts as the screen, so a second monitor stays usable.
  const QRect desktop = s->virtualGeometry();
  const QRect frame = frameGeometry();
  const QPoint to = reachablePosition(frame, QSize(desktop.right() + 1, desktop.bottom() + 1));
  if (to != frame.topLeft()) move(to);
}
