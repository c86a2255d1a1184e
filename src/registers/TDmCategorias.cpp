/*
 * Sets up the categories module, listed by name, and registers its code-and-name lookup with the
 * base.
 */
#include "registers/TDmCategorias.h"

TDmCategorias::TDmCategorias(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, db::plainTable("categorias", "cod_categoria", "order by nome"), parent),
      Qy_Categorias(wdb.Trans, {"select cod_categoria, nome from categorias order by nome"}) {
  addLookup(Qy_Categorias);
}
