/*
 * Gives a fixed set of client codes the form of a register list, by turning the codes into a
 * condition on the clients module's own query.
 */
#include "charts/LapsedClientsList.h"

#include <QStringList>

LapsedClientsList::LapsedClientsList(db::DataModule& clients, QObject* parent)
    : DataModule(clients.workingDatabase(), clients.entity(), parent) {}

bool LapsedClientsList::showClients(const QVector<int>& keys) {
  if (keys.isEmpty()) {
    // A condition that is never true empties the list, so no rows of an earlier call remain.
    refreshList(QStringLiteral(" and 1 = 0"), QStringLiteral("order by c.nome"));
    return false;
  }
  // Whole numbers the database gave, in slices the engine takes in one "in" list.
  QStringList slices;
  // 2500 keys make slices of 1000, 1000 and 500.
  for (qsizetype from = 0; from < keys.size(); from += 1000) {
    QStringList codes;
    for (qsizetype k = from; k < std::min(keys.size(), from + 1000); ++k)
      codes << QString::number(keys[k]);
    slices << QStringLiteral("c.cod_cliente in (") + codes.join(QLatin1Char(',')) +
                  QLatin1Char(')');
  }
  // The outer parentheses keep the "or" between slices from escaping the conditions before it.
  return refreshList(
             QStringLiteral(" and (") + slices.join(QStringLiteral(" or ")) + QLatin1Char(')'),
             QStringLiteral("order by c.nome, c.cod_cliente")) > 0;
}

bool LapsedClientsList::select(int key) {
  return Qy_lista.isOpen() && Qy_lista.locate(entity().key, key);
}
