#include "app/MainPanels.h"

#include <algorithm>

namespace {

GridColumn column(const QString& field, const QString& title, int width,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                  const QString& format = {}) {
  GridColumn c;
  c.field = field;
  c.title = title;
  c.width = width;
  c.alignment = alignment;
  c.format = format;
  return c;
}

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

}  // namespace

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

GridLayout placeholderColumns(const QString& objectName) {
  if (objectName == QLatin1String("fragenda"))
    return {column("data", "Data", 110, kCentre, QStringLiteral("dd/mm/yyyy hh:nn")),
            column("compromisso", "Compromisso", 500)};
  return {};
}
