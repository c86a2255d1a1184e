/*
 * Sets up the sellers module, listed by name, and registers its lookup for Abre_Vendedores to
 * reopen.
 */
#include "registers/TDmVendedores.h"

TDmVendedores::TDmVendedores(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, db::plainTable("vendedores", "cod_vendedor", "order by nome"), parent),
      Qy_vendedores(wdb.Trans, {"select cod_vendedor, nome from vendedores order by nome"}) {
  addLookup(Qy_vendedores);
}
