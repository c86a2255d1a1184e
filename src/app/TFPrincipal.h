#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPoint>
#include <memory>

#include "db/Station.h"

class AppObjects;
class ListPanel;
class QButtonGroup;
class QLabel;
class QMenu;
class QTimer;
class TFExportar;
class TFOpcoes;
class TFSobre;
namespace Ui {
class TFPrincipal;
}

// The main window. Its creation decides the station mode (StationStartup); it holds the
// station state that the other screens read, and the ten list panels, one shown at a time.
class TFPrincipal : public QMainWindow {
  Q_OBJECT
 public:
  // Runs the start-up of the station against app's working database; check started().
  explicit TFPrincipal(AppObjects& app, QWidget* parent = nullptr);
  ~TFPrincipal() override;

  // False when the start-up failed and its error was shown: the program must end.
  bool started() const { return started_; }

  Station& station();
  const Station& station() const;

  // Creates the ten list panels, hidden. Their registers need every data module, so this
  // runs once they all exist; on a notebook their server-only buttons are disabled.
  void createPanels();
  // The panel of that object name (FrClientes, ..., fragenda); null before createPanels.
  ListPanel* panel(const QString& objectName) const;

  // Enables or disables together the refresh and export commands (toolbar and menu).
  void habilita_server(bool enabled);
  // On a notebook, disables the server-only buttons of `window`, those of the list panels
  // embedded in it included.
  void carrega_config_note(QWidget* window);
  // Reopens the shared lookup lists, reads the packaging option, shows the orders list and
  // starts the title refresh.
  void carrega_query();

  // The panel entries of the menu and toolbar.
  void Clientes1Click();
  void Vendedores1Click();
  void Transportadoras1Click();
  void Fornecedores1Click();
  void Produtos1Click();
  void Categorias1Click();
  void Pedidos1Click();
  void Vendedores2Click();
  void representadas2Click();
  void btagendaClick();
  // The charts of sales and commissions.
  void Graficos1Click();
  // The clients whose last order is older than some days.
  void ClientesSemCompra1Click();
  // Synchronisation with the office, backup and restore, the about box.
  void ExportarPedidos1Click();
  void AtualizarBase1Click();
  void FazerCopia1Click();
  void RestaurarCopia1Click();
  void SobreOrdalo1Click();
  // Hides every list panel that shows.
  void esconde_frame_aberto();

  // Text of a status-bar panel, 0 to 2.
  QString statusText(int panel) const;
  // Shows `text` in the one-line notice under the title strip (LbAviso), hidden until then.
  void showNotice(const QString& text);

  // Where the "Adiantamentos" pop-up opens, in screen coordinates.
  QPoint adiantamentosPopupPosition() const;
  // Where a window whose frame is `frame` goes so that it stays within reach on a screen
  // of `screen` size: at least 100 pixels of it left on the screen, its top not above it.
  static QPoint reachablePosition(const QRect& frame, const QSize& screen);
  // The file beside the executable that keeps the window's position and state.
  static QString placementFileName();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void setUpStatusBar();
  void fitStatusPanels();
  void setUpToolbar();
  void setUpMenus();
  void placeWindow();
  void savePlacement() const;
  void FormShow();
  void FormClose();
  void showPanel(const QString& objectName);
  void BtAdiantamentosClick();
  void ConfigurarCalculo1Click();
  void refreshTitle();
  QString layoutPath(const QString& layoutName, bool builtIn) const;

  AppObjects& app_;
  std::unique_ptr<Ui::TFPrincipal> ui_;
  QLabel* status_[3] = {};
  QButtonGroup* panelButtons_ = nullptr;
  QMenu* popupAdiantamentos_ = nullptr;
  QTimer* titleTimer_ = nullptr;
  QHash<QString, ListPanel*> panels_;
  TFOpcoes* opcoes_ = nullptr;  // created on first use, kept
  TFExportar* exportar_ = nullptr;
  TFSobre* sobre_ = nullptr;
  bool started_ = false;
  bool shown_ = false;
  bool centreOnShow_ = false;  // no position saved yet
};
