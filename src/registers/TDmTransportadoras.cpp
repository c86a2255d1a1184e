/*
 * Sets up the carriers module, listed by name, and registers its code-and-name lookup with the
 * base for reopening.
 */
#include "registers/TDmTransportadoras.h"

TDmTransportadoras::TDmTransportadoras(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, db::plainTable("transportadoras", "cod_transportadora", "order by nome"),
                 parent),
      Qy_Transportadoras(wdb.Trans,
                         {"select cod_transportadora, nome from transportadoras order by nome"}) {
  addLookup(Qy_Transportadoras);
}
