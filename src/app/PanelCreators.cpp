/*
 * Maps a panel's object name to a function that builds its screen with the context that screen
 * needs. The register screens share one template, since their constructors take the same
 * arguments; the others have lambdas of their own. Filling the table builds no panel: that happens
 * when a caller invokes an entry with the application objects and a parent.
 */
#include "app/PanelCreators.h"

#include "advances/TFrAdiantamentos.h"
#include "advances/TFrVales.h"
#include "agenda/TFrAgenda.h"
#include "app/AppObjects.h"
#include "orders/TFrPedidos.h"
#include "registers/TFrCategorias.h"
#include "registers/TFrClientes.h"
#include "registers/TFrProdutos.h"
#include "registers/TFrRepresentadas.h"
#include "registers/TFrTransportadoras.h"
#include "registers/TFrVendedores.h"

namespace {

// Panel must derive from ListPanel and be constructible from the register context and a parent.
template <typename Panel>
PanelCreator creatorOf() {
  return [](AppObjects& app, QWidget* parent) -> ListPanel* {
    return new Panel(app.registerContext(), parent);
  };
}

}  // namespace

const QHash<QString, PanelCreator>& panelCreators() {
  // The keys have to equal the object names in mainPanels(), the lower-case "fragenda" included.
  static const QHash<QString, PanelCreator> creators = {
      {QStringLiteral("FrCategorias"), creatorOf<TFrCategorias>()},
      {QStringLiteral("FrClientes"), creatorOf<TFrClientes>()},
      {QStringLiteral("FrProdutos"), creatorOf<TFrProdutos>()},
      {QStringLiteral("FrRepresentadas"), creatorOf<TFrRepresentadas>()},
      {QStringLiteral("FrVendedores"), creatorOf<TFrVendedores>()},
      {QStringLiteral("FrTransportadoras"), creatorOf<TFrTransportadoras>()},
      {QStringLiteral("FrPedidos"),
       [](AppObjects& app, QWidget* parent) -> ListPanel* {
         return new TFrPedidos(app.orderContext(), parent);
       }},
      {QStringLiteral("fragenda"),
       [](AppObjects& app, QWidget* parent) -> ListPanel* {
         // The agenda is dereferenced here, so it must exist before this panel is created.
         return new TFrAgenda(app.station(), *app.agenda(), parent);
       }},
      {QStringLiteral("FrVales"),
       [](AppObjects& app, QWidget* parent) -> ListPanel* {
         return new TFrVales(app.advancesContext(), parent);
       }},
      {QStringLiteral("FrAdiantamentos"),
       [](AppObjects& app, QWidget* parent) -> ListPanel* {
         return new TFrAdiantamentos(app.advancesContext(), parent);
       }},
  };
  return creators;
}
