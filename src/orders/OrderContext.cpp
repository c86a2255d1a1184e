/*
 * Shows one fixed information message for functions that are not available yet.
 */
#include "orders/OrderContext.h"

#include "ui/TFUtil.h"

namespace orders {

void notAvailableYet() {
  TFUtil::Mensagem(true, QStringLiteral("Esta função estará disponível em uma próxima versão."),
                   nullptr, TFUtil::Kind::Information);
}

}  // namespace orders
