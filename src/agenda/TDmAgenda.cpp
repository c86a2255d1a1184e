#include "agenda/TDmAgenda.h"

TDmAgenda::TDmAgenda(db::WorkingDatabase& wdb, QObject* parent)
    : DataModule(wdb, db::plainTable("agenda", "cod_agenda", "order by data"), parent) {}
