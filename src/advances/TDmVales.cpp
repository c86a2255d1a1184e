/*
 * Sets up the module with a listing that joins each vale to its representada's name, newest first;
 * a vale without a matching representadas row is not listed.
 */
#include "advances/TDmVales.h"

TDmVales::TDmVales(db::WorkingDatabase& wdb, QObject* parent)
    : AdvanceModule(
          wdb,
          db::joinedTable("vales", "cod_vale",
                          "select v.cod_vale, v.cod_representada, v.data, v.valor, r.nome, v.obs",
                          "from vales v, representadas r",
                          "where v.cod_representada = r.cod_representada",
                          "order by v.data desc, r.nome", "v.cod_vale"),
          "v.data", "v.cod_representada", parent) {}
