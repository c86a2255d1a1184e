/*
 * Runs the clients' list, lookups and writes, and holds the working database whose connection and
 * transactions the other modules share. Before each connection it applies the configuration lines
 * then active, and on each write it cleans the birth date.
 */
#include "registers/TDmClientes.h"

#include "db/ConnectionLines.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t = db::joinedTable(
      "clientes", "cod_cliente", "select c.*, v.nome as vendedor", "from clientes c, vendedores v",
      "where c.cod_vendedor = v.cod_vendedor", "order by c.nome", "c.cod_cliente");
  t.columns.removeAll("cod_cliente");
  // The user types the client code, so an insert carries the key.
  t.insertSetsKey = true;
  return t;
}

// Birth dates on or before this day mean "no date".
const QDate kNoBirthDate(1900, 1, 1);

}  // namespace

TDmClientes::TDmClientes(db::WorkingDatabase* wdb, std::function<QStringList()> activeLines,
                         QObject* parent)
    : DataModule(*wdb, definition(), parent),
      Db(wdb->Db),
      Trans(wdb->Trans),
      Trans_Up(wdb->Trans_Up),
      Trans_Representadas_Clientes(wdb->Trans_Representadas_Clientes),
      // A representative has thousands of clients: the lookups read what is typed or chosen.
      Qy_Clientes(db::LookupSearch("clientes", "cod_cliente", "nome"), wdb->Trans),
      // The code is shown as the text of its row.
      Qy_Clientes2(db::LookupSearch("clientes", "cod_cliente", "cod_cliente", /*byCode=*/true),
                   wdb->Trans),
      activeLines_(std::move(activeLines)) {
  // The database must not be null, as the initialisers already used it. As a child it is deleted
  // by the QObject destructor, after this class's members, so the references above stay valid for
  // them.
  wdb->setParent(this);
  Db.beforeConnect = [this](db::Database& database) { DbBeforeConnect(database); };
  Qy_lista.addCalculatedColumn("Data_nasc", [](const db::Query& q, int row) -> QVariant {
    const QVariant d = q.value(row, "data_nascimento");
    return d.isNull() ? QString() : d.toDateTime().toString("dd/MM/yyyy");
  });
  addLookup(Qy_Clientes);
  addLookup(Qy_Clientes2);
}

void TDmClientes::DbBeforeConnect(db::Database& database) {
  db::applyConnectionLines(database, activeLines_ ? activeLines_() : QStringList());
}

void TDmClientes::bindValues(db::Query& q, const db::Values& values) {
  DataModule::bindValues(q, values);
  // Values without a birth date leave the parameter as the base bound it.
  if (!values.contains("data_nascimento")) return;
  const QDateTime d = values.value("data_nascimento").toDateTime();
  // 01/01/1900 and unreadable dates are stored as null, 02/01/1900 is kept.
  if (!d.isValid() || d.date() <= kNoBirthDate) q.setParam("data_nascimento", QVariant());
}

QString TDmClientes::keyTakenMessage(int key) const {
  return QStringLiteral("O código de cliente %1 já está em uso por outra estação.").arg(key);
}
