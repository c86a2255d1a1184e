/*
 * Sets up the module with a listing that joins each advance to its seller's name, newest first; an
 * advance without a matching vendedores row is not listed.
 */
#include "advances/TDmAdiantamentos.h"

TDmAdiantamentos::TDmAdiantamentos(db::WorkingDatabase& wdb, QObject* parent)
    : AdvanceModule(
          wdb,
          db::joinedTable(
              "adiantamentos", "cod_adiantamento",
              "select a.cod_adiantamento, a.cod_vendedor, a.data, a.valor, v.nome, a.obs",
              "from adiantamentos a, vendedores v", "where a.cod_vendedor = v.cod_vendedor",
              "order by a.data desc, v.nome", "a.cod_adiantamento"),
          "a.data", "a.cod_vendedor", parent) {}
