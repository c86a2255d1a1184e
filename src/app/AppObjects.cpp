#include "app/AppObjects.h"

#include <QGuiApplication>
#include <QWidget>

#include "advances/TDmAdiantamentos.h"
#include "advances/TDmVales.h"
#include "agenda/TDmAgenda.h"
#include "app/TFPrincipal.h"
#include "db/TDmOpcoes.h"
#include "labels/TDmEtiquetas.h"
#include "orders/TDmItems_Pedidos.h"
#include "orders/TDmPedidos.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmClientes.h"
#include "registers/TDmProdutos.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmRepresentadas_Clientes.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "ui/DialogService.h"

AppObjects::AppObjects(const QString& executableFolder, const QString& tracePath) {
  station_.executableFolder = executableFolder;
  station_.tracePath = tracePath;
}

AppObjects::~AppObjects() {
  // The main window goes first: nothing may reach the modules from a window being closed.
  principal_.reset();
}

bool AppObjects::create() {
  // The main window gives the application its own caption once it shows.
  setApplicationTitle(QStringLiteral("Ordalo"));
  // The working database reads the active lines at every connection: on a notebook they
  // change from config.ini to nconfig.ini during the main window's creation.
  clientes_ = std::make_unique<TDmClientes>(new db::WorkingDatabase,
                                            [this] { return station_.activeLines; });
  principal_ = std::make_unique<TFPrincipal>(*this);
  if (!principal_->started()) return false;

  db::WorkingDatabase& wdb = clientes_->workingDatabase();
  vendedores_ = std::make_unique<TDmVendedores>(wdb);
  opcoes_ = std::make_unique<TDmOpcoes>(wdb);
  representadas_ = std::make_unique<TDmRepresentadas>(wdb);
  transportadoras_ = std::make_unique<TDmTransportadoras>(wdb);
  produtos_ = std::make_unique<TDmProdutos>(wdb);
  pedidos_ = std::make_unique<TDmPedidos>(wdb, [this] { return station_.notebookLines; });
  items_pedidos_ = std::make_unique<TDmItems_Pedidos>(wdb);
  items_pedidos_->setPackaging([this] { return station_.packaging; });
  etiquetas_ = std::make_unique<TDmEtiquetas>(wdb.Db);
  agenda_ = std::make_unique<TDmAgenda>(wdb);
  representadas_clientes_ = std::make_unique<TDmRepresentadas_Clientes>(wdb);
  adiantamentos_ = std::make_unique<TDmAdiantamentos>(wdb);
  vales_ = std::make_unique<TDmVales>(wdb);
  categorias_ = std::make_unique<TDmCategorias>(wdb);
  registerContext_.reset(new RegisterContext{station_, *clientes_, *vendedores_, *representadas_,
                                             *transportadoras_, *produtos_, *categorias_,
                                             *representadas_clientes_, *etiquetas_, *pedidos_,
                                             *items_pedidos_, *vales_, *adiantamentos_});
  orderContext_.reset(
      new OrderContext{station_, *registerContext_, *pedidos_, *items_pedidos_, *opcoes_});
  advancesContext_ =
      std::make_unique<AdvancesContext>(station_, *registerContext_, *vales_, *adiantamentos_);
  // The list panels work through the data modules, so they come last.
  principal_->createPanels();
  return true;
}

void AppObjects::closeSplash() {
  if (splash_) splash_->close();
}
