/*
 * Keeps one fixed table of the main window's list panels and answers lookups from it. The table is
 * built on first use and lives until the program ends, so pointers and references into it stay
 * valid. The sorted list is a copy, which leaves the creation order alone.
 */
#include "app/MainPanels.h"

#include <algorithm>

const QVector<MainPanel>& mainPanels() {
  static const QVector<MainPanel> panels = {
      {"FrClientes", "Clientes", "Clientes", "BtClientes"},
      {"FrVendedores", "Vendedores", "Vendedores", "BtVendedores"},
      {"FrTransportadoras", "Transportadoras", "Transportadoras", "BtTransportadoras"},
      {"FrRepresentadas", "Representadas", "Representadas", "BtRepresentadas"},
      {"FrProdutos", "Produtos", "Produtos", "BtProdutos"},
      {"FrCategorias", "Categorias", "Categorias", "BtNenhum"},
      {"FrPedidos", "Pedidos", "Pedidos", "BtPedidos"},
      {"FrAdiantamentos", "Adiantamentos", "Adiantamentos de Vendedores", "BtAdiantamentos"},
      {"FrVales", "Vales", "Adiantamentos de Representadas", "BtAdiantamentos"},
      {"fragenda", "Agenda", "Agenda", "BtAgenda"},
  };
  return panels;
}

QVector<MainPanel> mainPanelsByLayout() {
  QVector<MainPanel> panels = mainPanels();
  std::sort(panels.begin(), panels.end(),
            [](const MainPanel& a, const MainPanel& b) { return a.layoutName < b.layoutName; });
  return panels;
}

// Names are compared exactly, case included: "fragenda" is found, "FrAgenda" gives nullptr.
const MainPanel* findMainPanel(const QString& objectName) {
  for (const MainPanel& panel : mainPanels())
    if (panel.objectName == objectName) return &panel;
  return nullptr;
}
