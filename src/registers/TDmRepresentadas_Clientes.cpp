/*
 * Keeps the companies' codes for each client, reading and writing in one dedicated transaction, so
 * the list shows rows not yet committed.
 */
#include "registers/TDmRepresentadas_Clientes.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t = db::joinedTable(
      "representadas_clientes", "cod", "select rc.*, r.nome as representada",
      "from representadas_clientes rc, representadas r",
      "where rc.cod_representada = r.cod_representada", "order by r.nome", "rc.cod");
  // Duplicates are looked for within one client, so two clients may have the same company.
  t.scopeColumn = "cod_cliente";
  return t;
}

}  // namespace

TDmRepresentadas_Clientes::TDmRepresentadas_Clientes(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, definition(), wdb.Trans_Representadas_Clientes,
                 wdb.Trans_Representadas_Clientes, parent),
      Qy_troca(wdb.Trans_Representadas_Clientes,
               {"update representadas_clientes set cod_cliente = :novo",
                "where cod_cliente = :antigo"}) {}

int TDmRepresentadas_Clientes::Atualiza_Lista_Representadas_Clientes(int clientKey) {
  // The filter starts with "and" because the definition already supplies the "where" that joins
  // the tables.
  return refreshList(" and rc.cod_cliente=" + QString::number(clientKey), " order by r.nome");
}

void TDmRepresentadas_Clientes::Troca_Cod_Cliente(bool commit, int oldKey, int newKey) {
  Qy_troca.setParam("antigo", oldKey);
  Qy_troca.setParam("novo", newKey);
  Qy_troca.execute();
  Qy_troca.close();
  // Without commit the moved rows stay pending with the transaction's other changes.
  if (commit) Qy_troca.transaction().commit();
}
