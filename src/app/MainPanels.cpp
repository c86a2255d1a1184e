#include "app/MainPanels.h"

#include <algorithm>

const QVector<MainPanel>& mainPanels() {
  static const QVector<MainPanel> panels = {
      {"FrClientes", "TFrClientes", "Clientes", "Clientes", "BtClientes"},
      {"FrVendedores", "TFrVendedores", "Vendedores", "Vendedores", "BtVendedores"},
      {"FrTransportadoras", "TFrTransportadoras", "Transportadoras", "Transportadoras",
       "BtTransportadoras"},
      {"FrRepresentadas", "TFrRepresentadas", "Representadas", "Representadas", "BtRepresentadas"},
      {"FrProdutos", "TFrProdutos", "Produtos", "Produtos", "BtProdutos"},
      {"FrCategorias", "TFrCategorias", "Categorias", "Categorias", "BtNenhum"},
      {"FrPedidos", "TFrPedidos", "Pedidos", "Pedidos", "BtPedidos"},
      {"FrAdiantamentos", "TFrAdiantamentos", "Adiantamentos", "Adiantamentos de Vendedores",
       "BtAdiantamentos"},
      {"FrVales", "TFrVales", "Vales", "Adiantamentos de Representadas", "BtAdiantamentos"},
      {"fragenda", "TFrAgenda", "Agenda", "Agenda", "BtAgenda"},
  };
  return panels;
}

QVector<MainPanel> mainPanelsByLayout() {
  QVector<MainPanel> panels = mainPanels();
  std::sort(panels.begin(), panels.end(),
            [](const MainPanel& a, const MainPanel& b) { return a.layoutName < b.layoutName; });
  return panels;
}

const MainPanel* findMainPanel(const QString& objectName) {
  for (const MainPanel& panel : mainPanels())
    if (panel.objectName == objectName) return &panel;
  return nullptr;
}
