#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "advances/AdvancesContext.h"
#include "db/Station.h"
#include "orders/OrderContext.h"
#include "registers/RegisterContext.h"

class TDmAdiantamentos;
class TDmAgenda;
class TDmCategorias;
class TDmClientes;
class TDmEtiquetas;
class TDmItems_Pedidos;
class TDmOpcoes;
class TDmPedidos;
class TDmProdutos;
class TDmRepresentadas;
class TDmRepresentadas_Clientes;
class TDmTransportadoras;
class TDmVales;
class TDmVendedores;
class TFPrincipal;

// The program's data modules and main window, created in the start-up order and destroyed
// in the reverse one. The program has one; each test builds its own on a temporary folder.
class AppObjects {
 public:
  // `executableFolder` holds config.ini, nconfig.ini and contato.ini.
  explicit AppObjects(const QString& executableFolder,
                      const QString& tracePath = Station::defaultTracePath());
  ~AppObjects();
  AppObjects(const AppObjects&) = delete;
  AppObjects& operator=(const AppObjects&) = delete;

  // Creates TDmClientes, the main window (which decides the station mode) and the other
  // data modules. False when the start-up failed: its error was shown and the program ends.
  bool create();

  Station& station() { return station_; }
  const Station& station() const { return station_; }

  TDmClientes* clientes() const { return clientes_.get(); }
  TFPrincipal* principal() const { return principal_.get(); }
  TDmVendedores* vendedores() const { return vendedores_.get(); }
  TDmOpcoes* opcoes() const { return opcoes_.get(); }
  TDmRepresentadas* representadas() const { return representadas_.get(); }
  TDmTransportadoras* transportadoras() const { return transportadoras_.get(); }
  TDmProdutos* produtos() const { return produtos_.get(); }
  TDmPedidos* pedidos() const { return pedidos_.get(); }
  TDmItems_Pedidos* items_pedidos() const { return items_pedidos_.get(); }
  TDmEtiquetas* etiquetas() const { return etiquetas_.get(); }
  TDmAgenda* agenda() const { return agenda_.get(); }
  TDmRepresentadas_Clientes* representadas_clientes() const {
    return representadas_clientes_.get();
  }
  TDmAdiantamentos* adiantamentos() const { return adiantamentos_.get(); }
  TDmVales* vales() const { return vales_.get(); }
  TDmCategorias* categorias() const { return categorias_.get(); }

  // What the register screens are given; valid once create() has made the modules.
  const RegisterContext& registerContext() const { return *registerContext_; }
  // What the order screens are given; valid once create() has made the modules.
  const OrderContext& orderContext() const { return *orderContext_; }
  // What the advance screens are given; valid once create() has made the modules.
  const AdvancesContext& advancesContext() const { return *advancesContext_; }

  // The splash window, closed when the main window is first shown.
  void setSplash(QWidget* splash) { splash_ = splash; }
  void closeSplash();

 private:
  Station station_;
  QPointer<QWidget> splash_;
  // Declared in creation order: the modules go before TDmClientes, which owns the database.
  std::unique_ptr<TDmClientes> clientes_;
  std::unique_ptr<TFPrincipal> principal_;
  std::unique_ptr<TDmVendedores> vendedores_;
  std::unique_ptr<TDmOpcoes> opcoes_;
  std::unique_ptr<TDmRepresentadas> representadas_;
  std::unique_ptr<TDmTransportadoras> transportadoras_;
  std::unique_ptr<TDmProdutos> produtos_;
  std::unique_ptr<TDmPedidos> pedidos_;
  std::unique_ptr<TDmItems_Pedidos> items_pedidos_;
  std::unique_ptr<TDmEtiquetas> etiquetas_;
  std::unique_ptr<TDmAgenda> agenda_;
  std::unique_ptr<TDmRepresentadas_Clientes> representadas_clientes_;
  std::unique_ptr<TDmAdiantamentos> adiantamentos_;
  std::unique_ptr<TDmVales> vales_;
  std::unique_ptr<TDmCategorias> categorias_;
  std::unique_ptr<RegisterContext> registerContext_;
  std::unique_ptr<OrderContext> orderContext_;
  std::unique_ptr<AdvancesContext> advancesContext_;
};
