/*
 * Sets up the module of the represented companies, listed by name, and registers its lookups with
 * the base, so that Abre_Representadas can reopen them.
 */
#include "registers/TDmRepresentadas.h"

TDmRepresentadas::TDmRepresentadas(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, db::plainTable("representadas", "cod_representada", "order by nome"), parent),
      Qy_Representadas(wdb.Trans,
                       {"select cod_representada, nome from representadas order by nome"}),
      Qy_representadas2(wdb.Trans,
                        {"select cod_representada, nome from representadas order by nome"}) {
  addLookup(Qy_Representadas);
  addLookup(Qy_representadas2);
}
