/*
 * Lists, numbers, stores and deletes orders together with their items in a database shared by
 * several stations. A new order first gets a negative temporary code, under which its items are
 * kept; confirming it moves them to a final code, while discarding it or finding its connection
 * gone deletes them. Each change runs in a write scope and counts only once committed, and the two
 * methods that hand out codes start again when another station collides with them. For the list,
 * listFilter builds the condition and hands over its values, and refreshList then puts that text
 * into the list and count queries.
 */
#include "orders/TDmPedidos.h"

#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <algorithm>

#include "db/ConnectionLines.h"
#include "db/DbError.h"
#include "db/Latin1.h"
#include "db/RowCheck.h"
#include "db/Schema.h"
#include "db/SchemaUpgrade.h"
#include "db/WriteScope.h"
#include "orders/Pricing.h"

namespace {

db::EntityTable definition() {
  db::EntityTable t;
  t.table = "pedidos";
  t.key = "cod_pedido";
  t.listLines = {
      "select c.nome as Cliente, r.nome as Representada, p.cod_pedido, p.micro, p.ordem, "
      "p.cod_cliente, p.cod_transportadora, p.cod_representada, p.cod_vendedor, p.condicao, "
      "p.faturamento, p.comentario, p.Data, p.Data_Fatura, r.email, p.exportado, p.num_grupo, "
      "p.num_pedido_grupo, p.num_pedido_representada",
      "from pedidos p, clientes c, representadas r",
      "where p.cod_cliente = c.cod_cliente",
      "and p.cod_representada = r.cod_representada",
      "",
      "order by c.nome, r.nome"};
  t.listFilterLine = 5;
  t.listOrderLine = 6;
  // Repeats the joins of the list, so an order whose client or company row is missing is left out
  // of the count as well. Its last line must stay the empty one, since refreshList writes the
  // filter there.
  t.countLines = {"select count(p.cod_pedido)", "from pedidos p, clientes c, representadas r",
                  "where p.cod_cliente = c.cod_cliente",
                  "and p.cod_representada = r.cod_representada", ""};
  return t;
}

// An invalid date is stored as null; a valid one as the start of its day, which the date ranges in
// listFilter rely on.
QVariant dateOrNull(const QDate& date) {
  return date.isValid() ? QVariant(date.startOfDay()) : QVariant();
}

// Binds the fields that inserting and updating have in common. The caller adds the order's key,
// and for an insert also exportado and the series numbers.
void bindHeader(db::Query& q, const OrderHeader& h) {
  q.setParam("data", dateOrNull(h.data));
  q.setParam("data_fatura", dateOrNull(h.data_fatura));
  q.setParam("ordem", h.ordem);
  q.setParam("num_pedido_representada", h.num_pedido_representada);
  q.setParam("condicao", h.condicao);
  q.setParam("comentario", h.comentario);
  q.setParam("cod_cliente", h.cod_cliente);
  q.setParam("cod_representada", h.cod_representada);
  q.setParam("cod_transportadora", h.cod_transportadora);
  q.setParam("cod_vendedor", h.cod_vendedor);
  q.setParam("faturamento", h.faturado ? QStringLiteral("S") : QStringLiteral("N"));
}

// A copy of an item under another order, in the caller's transaction; the key is new.
void insertItem(db::Transaction& tr, const db::Values& item, int code, const QString& micro) {
  QStringList columns, params;
  for (auto it = item.begin(); it != item.end(); ++it) {
    // The source order's key is left out here because the statement names both columns itself, and
    // a column may appear only once in an insert.
    if (it.key() == QLatin1String("cod_pedido") || it.key() == QLatin1String("micro")) continue;
    columns << it.key();
    params << ':' + it.key();
  }
  db::Query q(tr, {"insert into items_pedidos (cod_pedido, micro, " + columns.join(", ") + ")",
                   "values (:cod_pedido, :micro, " + params.join(", ") + ")"});
  // This may also bind the source's cod_pedido and micro, so the two assignments of the new key
  // must come after the loop.
  for (auto it = item.begin(); it != item.end(); ++it) q.setParam(it.key(), it.value());
  q.setParam("cod_pedido", code);
  q.setParam("micro", micro);
  q.execute();
  q.close();
}

// " and column like cast(:name as varchar(n))" with `pattern` bound as `name`; n is its
// length as the database takes it (an ellipsis is three dots), so no typed text overflows it.
QString likeCondition(const QString& column, const QString& name, const QString& pattern,
                      QVariantMap& values) {
  // The length is taken from the encoded text, not from its count of characters: "ab…" needs 5,
  // not 3. The minimum of 1 below keeps the cast valid for an empty pattern.
  const qsizetype length = db::latin1::bytes(pattern).size();
  values.insert(name, pattern);
  return QStringLiteral(" and %1 like cast(:%2 as varchar(%3))")
      .arg(column, name, QString::number(std::max<qsizetype>(length, 1)));
}

// Another station took the same code or holds the counter: worth another attempt.
bool collision(const db::DbError& e) {
  return e.kind() == db::DbError::Kind::DuplicateKey || e.kind() == db::DbError::Kind::Conflict;
}

// Runs one statement in the caller's transaction and commits nothing, so several calls can form
// one unit.
void execute(db::Transaction& tr, const QStringList& lines,
             const QList<std::pair<QString, QVariant>>& params = {}) {
  db::Query q(tr, lines);
  for (const auto& [name, value] : params) q.setParam(name, value);
  q.execute();
  q.close();
}

}  // namespace

TDmPedidos::TDmPedidos(db::WorkingDatabase& wdb, std::function<QStringList()> notebookLines,
                       QObject* parent)
    : DataModule(wdb, definition(), parent),
      Trans_Exportar(Db_Exportar, db::Transaction::Mode::ServerDefault),
      notebookLines_(std::move(notebookLines)) {
  // The connection lines are asked for when the connection is about to open, so settings changed
  // since construction are used.
  Db_Exportar.beforeConnect = [this](db::Database& database) {
    Db_ExportarBeforeConnect(database);
  };
  Qy_lista.addCalculatedColumn("Num_Pedido", [](const db::Query& q, int row) -> QVariant {
    return pricing::orderNumber(q.value(row, "cod_pedido").toInt(),
                                q.value(row, "micro").toString());
  });
  // An order stored without a series number counts as outside any series.
  Qy_lista.addCalculatedColumn("grupo", [](const db::Query& q, int row) -> QVariant {
    // A null must become -1 explicitly, because toInt would turn it into 0, which is a real series
    // number.
    const QVariant group = q.value(row, "num_grupo");
    return pricing::seriesText(group.isNull() ? -1 : group.toInt(),
                               q.value(row, "num_pedido_grupo").toInt());
  });
  Qy_ins.setLines(
      {"insert into pedidos (cod_pedido, micro, data, cod_cliente, cod_representada, "
       "cod_transportadora, cod_vendedor, ordem, num_pedido_representada, condicao, "
       "faturamento, data_fatura, comentario, exportado, num_grupo, num_pedido_grupo)",
       "values (:cod_pedido, :micro, :data, :cod_cliente, :cod_representada, "
       ":cod_transportadora, :cod_vendedor, :ordem, :num_pedido_representada, "
       ":condicao, :faturamento, :data_fatura, :comentario, :exportado, :num_grupo, "
       ":num_pedido_grupo)"});
  // Leaves exportado, num_grupo and num_pedido_grupo out, so editing an order changes neither its
  // export mark nor its place in a series.
  Qy_up.setLines(
      {"update pedidos set data = :data, cod_cliente = :cod_cliente, "
       "cod_representada = :cod_representada, cod_transportadora = :cod_transportadora, "
       "cod_vendedor = :cod_vendedor, ordem = :ordem, "
       "num_pedido_representada = :num_pedido_representada, condicao = :condicao, "
       "faturamento = :faturamento, data_fatura = :data_fatura, comentario = :comentario",
       "where cod_pedido = :cod_pedido and micro = :micro"});
  // The wait grows with each failed attempt, giving the other station time to commit: 40, 80, 120,
  // 160 and then at most 200 ms.
  pause = [](int attempt) {
    QThread::msleep(static_cast<unsigned long>(std::min(40 * attempt, 200)));
  };
}

void TDmPedidos::Db_ExportarBeforeConnect(db::Database& database) {
  db::applyConnectionLines(database, notebookLines_ ? notebookLines_() : QStringList());
}

// Reopens the list with a new filter and order, tries to keep the selection, and returns how many
// orders match. The filter's parameters need their values beforehand, which listFilter provides.
int TDmPedidos::refreshList(const QString& filter, const QString& order) {
  int code = -1;
  QString micro;
  int position = 0;
  // Code and station are remembered together because the code alone does not identify an order.
  // The row position is the fallback when that order is no longer found.
  if (Qy_lista.isOpen() && !Qy_lista.isEmpty()) {
    code = Qy_lista.asInteger("cod_pedido");
    micro = Qy_lista.asString("micro");
    position = Qy_lista.currentRow();
  }
  Qy_lista.close();
  Qy_lista.setLine(entity().listFilterLine, filter);
  Qy_lista.setLine(entity().listOrderLine, order);
  Qy_lista.open();
  bool found = false;
  if (code != -1) {
    // The search stops after kReselectRows rows, so reselecting an order far down does not load a
    // long list completely.
    for (int row = 0; row < kReselectRows; ++row) {
      // Fetches 64 more rows only when the search passes those already loaded, and gives up once
      // the query has no more.
      if (row >= Qy_lista.rowCount() && (Qy_lista.atEnd() || Qy_lista.fetchMore(64) == 0)) break;
      if (Qy_lista.value(row, "cod_pedido").toInt() == code &&
          Qy_lista.value(row, "micro").toString() == micro) {
        Qy_lista.setCurrentRow(row);
        found = true;
        break;
      }
    }
  }
  // After a deletion this selects the order that moved into the freed place: with row 3 gone, the
  // former row 4 is now row 3. Without an earlier selection the position is 0.
  if (!found) Qy_lista.setCurrentRow(position);

  Qy_Count.close();
  // The list is fetched in batches, so its own rowCount cannot tell the total. The size of
  // countLines is the 1-based number of its last line, the empty one kept for the filter.
  Qy_Count.setLine(static_cast<int>(entity().countLines.size()), filter);
  Qy_Count.open();
  const int count = Qy_Count.value(0, 0).toInt();
  Qy_Count.close();
  return count;
}

std::optional<db::Values> TDmPedidos::selectedOrder() const {
  if (!Qy_lista.isOpen() || Qy_lista.isEmpty() || Qy_lista.currentRow() < 0) return std::nullopt;
  db::Values order;
  for (int c = 0; c < Qy_lista.columnCount(); ++c)
    order.insert(Qy_lista.columnName(c), Qy_lista.value(Qy_lista.currentRow(), c));
  return order;
}

QString TDmPedidos::listFilter(const OrderFilter& f, QVariantMap& bound) {
  // Nothing changes when a typed value is refused.
  QString filter;
  // Values are collected locally and handed over at the very end, so an exception on the way
  // leaves the previous filter values in place.
  QVariantMap values;
  const QString nothing = QStringLiteral(" and 1 = 0");
  // Text typed as a code that gave no number must match no order. Dropping the condition instead
  // would show the whole list.
  if (f.codeTyped) {
    if (f.code) {
      filter += " and p.cod_pedido = :f_cod_pedido";
      values.insert("f_cod_pedido", *f.code);
    } else {
      filter += nothing;
    }
  }
  // No wildcards are added here, so the station has to match as a whole unless the typed text
  // contains some itself.
  if (!f.micro.isEmpty()) filter += likeCondition("p.micro", "f_micro", f.micro, values);
  // For client, company and seller, -1 means no choice and adds no condition.
  if (f.client != -1) {
    filter += " and p.cod_cliente = :f_cod_cliente";
    values.insert("f_cod_cliente", f.client);
  }
  // Matches the text anywhere in ordem: typing 12 binds "%12%" as varchar(4).
  if (!f.ordem.isEmpty())
    filter +=
        likeCondition("p.ordem", "f_ordem", QLatin1Char('%') + f.ordem + QLatin1Char('%'), values);
  if (f.company != -1) {
    filter += " and p.cod_representada = :f_cod_representada";
    values.insert("f_cod_representada", f.company);
  }
  if (f.seller != -1) {
    filter += " and p.cod_vendedor = :f_cod_vendedor";
    values.insert("f_cod_vendedor", f.seller);
  }
  // From the first day at its start to the end of the last day.
  const auto range = [&](const char* column, const std::optional<QDate>& from,
                         const std::optional<QDate>& to, const QString& name) {
    // A missing bound leaves that side open, while a bound that is present but invalid makes the
    // filter match nothing.
    if (from) {
      if (from->isValid()) {
        filter += QStringLiteral(" and %1 >= :%2_1").arg(column, name);
        values.insert(name + "_1", from->startOfDay());
      } else {
        filter += nothing;
      }
    }
    if (to) {
      if (to->isValid()) {
        filter += QStringLiteral(" and %1 < :%2_2").arg(column, name);
        // The upper bound is the start of the following day and is itself excluded. A range ending
        // on 31 January becomes "< 1 February 00:00", which keeps orders stored with a time during
        // the 31st.
        values.insert(name + "_2", to->addDays(1).startOfDay());
      } else {
        filter += nothing;
      }
    }
  };
  range("p.data", f.from, f.to, "f_data");
  range("p.data_fatura", f.invoicedFrom, f.invoicedTo, "f_data_fatura");
  if (f.onlyInvoiced) filter += " and p.faturamento = 'S'";
  if (f.onlyNotInvoiced) filter += " and p.faturamento = 'N'";
  if (f.onlyInSeries) filter += " and p.num_grupo <> -1";
  if (f.onlyOutsideSeries) filter += " and p.num_grupo = -1";

  // The returned text holds only parameter names. The values are kept for the list here, and the
  // caller gets the same set in bound.
  setListFilterValues(values);
  bound = values;
  return filter;
}

// Reserves a negative code for an order still being entered, so its items can be stored before a
// final code exists. Negative codes cannot meet the final ones, which count upwards. The
// reservation is committed at once, which makes it visible to the other stations.
int TDmPedidos::get_cod_temp(const QString& micro) {
  db::WorkingDatabase& wdb = workingDatabase();
  // Settled before the write scope opens, because the first call may add columns to the table.
  const bool recordHolder = reservationsRecordHolder();
  for (int attempt = 1;; ++attempt) {
    try {
      db::WriteScope write(wdb.Trans_Up);
      db::Query smallest(wdb.Trans_Up, {"select min(cod_pedido) from temporario_pedidos"});
      smallest.open();
      const QVariant min = smallest.value(0, 0);
      smallest.close();
      // Goes one below the smallest reservation: -3 gives -4, and an empty table gives -1. Two
      // stations can read the same minimum; the later insert then collides and the loop reads a
      // fresh one.
      const int candidate = min.isNull() || min.toInt() >= 0 ? -1 : min.toInt() - 1;
      // current_connection records which database connection holds the code.
      // releaseAbandonedReservations later compares it with the connections still alive.
      if (recordHolder)
        execute(wdb.Trans_Up,
                {"insert into temporario_pedidos (cod_pedido, micro, conexao)",
                 "values (:cod_pedido, :micro, current_connection)"},
                {{"cod_pedido", candidate}, {"micro", micro}});
      else
        execute(wdb.Trans_Up, {"insert into temporario_pedidos (cod_pedido) values (:cod_pedido)"},
                {{"cod_pedido", candidate}});
      write.commit();
      return candidate;
    } catch (const db::DbError& e) {
      // The write scope has already been left when this runs, so no transaction is held during the
      // pause. Other errors, and a collision on the last attempt, go to the caller.
      if (!collision(e) || attempt >= kCodeAttempts) throw;
      if (pause) pause(attempt);
    }
  }
}

// Drops an order that was never confirmed, its items and its reservation in one commit.
void TDmPedidos::Descarta_Temporario(int codTemp, const QString& micro) {
  db::WorkingDatabase& wdb = workingDatabase();
  db::WriteScope write(wdb.Trans_Up);
  execute(wdb.Trans_Up,
          {"delete from items_pedidos", "where cod_pedido = :cod_pedido", "and micro = :micro"},
          {{"cod_pedido", codTemp}, {"micro", micro}});
  // Matched by code alone, because the reservation table may lack the micro column.
  execute(wdb.Trans_Up, {"delete from temporario_pedidos where cod_pedido = :cod_pedido"},
          {{"cod_pedido", codTemp}});
  write.commit();
}

// The answer is remembered after the first call, so the table is not examined for each
// reservation. An empty result from addMissingColumns means both columns can be used.
bool TDmPedidos::reservationsRecordHolder() {
  // A database that refuses the columns still takes reservations, only without their holder.
  if (!holderColumns_)
    holderColumns_ =
        db::schema::addMissingColumns(workingDatabase().Db, QStringLiteral("temporario_pedidos"),
                                      {QStringLiteral("micro"), QStringLiteral("conexao")})
            .isEmpty();
  return *holderColumns_;
}

// Deletes the reservations, with their items, whose database connection has ended, such as after a
// crash, and returns how many went. It returns 0 at once when holders cannot be recorded.
int TDmPedidos::releaseAbandonedReservations() {
  holderColumns_.reset();  // the database may have been restored from an older copy
  if (!reservationsRecordHolder()) return 0;
  // Its own transaction: the engine takes the list of attachments once per transaction, at
  // its first look, and it must be taken after the reservations are read. Whatever made a
  // reservation read here was attached before that list is taken, so if it still lives, it
  // is on the list.
  db::Transaction tr(workingDatabase().Db, db::Transaction::Mode::ReadCommittedWrite);
  db::WriteScope write(tr);
  // A reservation without a recorded connection cannot be judged as alive or abandoned, so it is
  // left out and stays.
  db::Query held(tr, {"select cod_pedido, micro, conexao from temporario_pedidos",
                      "where conexao is not null"});
  held.open();
  // The rows are loaded completely before the attachments are queried, which gives the order of
  // reading described above.
  held.fetchAll();
  db::Query living(tr, {"select mon$attachment_id from mon$attachments"});
  living.open();
  living.fetchAll();
  QSet<qint64> attachments;
  for (int row = 0; row < living.rowCount(); ++row)
    attachments.insert(living.value(row, 0).toLongLong());
  living.close();
  int released = 0;
  for (int row = 0; row < held.rowCount(); ++row) {
    const qint64 holder = static_cast<qint64>(held.value(row, "conexao").toDouble());
    if (attachments.contains(holder)) continue;
    const QVariant code = held.value(row, "cod_pedido");
    execute(tr,
            {"delete from items_pedidos", "where cod_pedido = :cod_pedido", "and micro = :micro"},
            {{"cod_pedido", code}, {"micro", held.value(row, "micro")}});
    // The holder is part of the condition, so only the reservation read above is removed and not
    // one that another connection holds under the same code.
    execute(tr,
            {"delete from temporario_pedidos", "where cod_pedido = :cod_pedido",
             "and conexao = :conexao"},
            {{"cod_pedido", code}, {"conexao", held.value(row, "conexao")}});
    ++released;
  }
  held.close();
  write.commit();
  return released;
}

// Looks for another order with the same ordem, passing over the order itself and those with the
// given series number, so the members of one series may share a text. The coalesce matters for
// orders without a series number: a null compared with 3 would never be true and would hide them,
// while -1 <> 3 lets them count.
bool TDmPedidos::Ordem_Existente(const QString& ordem, int code, int group) {
  db::Query q(workingDatabase().Trans,
              {"select cod_pedido from pedidos", "where ordem = :ordem",
               "and cod_pedido <> :cod_pedido", "and coalesce(num_grupo, -1) <> :num_grupo"});
  q.setParam("ordem", ordem);
  q.setParam("cod_pedido", code);
  q.setParam("num_grupo", group);
  q.open();
  const bool found = !q.isEmpty();
  q.close();
  return found;
}

// Gives an order its final code and stores it, returning that code. With a codTemp the items
// entered under it move to the order; 0 means there are none, and the items then come from copies
// alone. Each attempt repeats all steps from a fresh counter, since a failed one leaves nothing
// behind.
int TDmPedidos::Insere_Pedido(const OrderHeader& header, int codTemp, const QString& micro,
                              bool exportado, int numGrupo, int numPedidoGrupo,
                              const QList<db::Values>& copies) {
  db::WorkingDatabase& wdb = workingDatabase();
  for (int attempt = 1;; ++attempt) {
    try {
      // Nothing of this order stays unless all of it is committed.
      db::WriteScope write(wdb.Trans_Up);
      // Taking the counter row first makes another station's confirmation fail at once
      // until this one is committed; it then reads the counter this one left.
      execute(wdb.Trans_Up, {"update opcoes set cod_pedido = cod_pedido"});
      db::Query counter(wdb.Trans_Up, {"select cod_pedido from opcoes"});
      counter.open();
      int candidate = counter.value(0, 0).toInt() + 1;  // null counts as 0
      counter.close();
      // Orders imported from a notebook keep their codes: skip the ones in use.
      db::Query exists(wdb.Trans_Up,
                       {"select count(*) from pedidos where cod_pedido = :cod_pedido"});
      // With the counter at 124 the search starts at 125, and goes on to 126 if 125 is taken. A
      // code counts as taken whichever station owns it.
      for (;;) {
        exists.setParam("cod_pedido", candidate);
        exists.open();
        const bool used = exists.value(0, 0).toInt() > 0;
        exists.close();
        if (!used) break;
        ++candidate;
      }
      // The same query object serves every attempt and every order, so values of an earlier use
      // are cleared first.
      Qy_ins.clearParams();
      bindHeader(Qy_ins, header);
      Qy_ins.setParam("cod_pedido", candidate);
      Qy_ins.setParam("micro", micro);
      Qy_ins.setParam("exportado", exportado ? QStringLiteral("S") : QStringLiteral("N"));
      Qy_ins.setParam("num_grupo", numGrupo);
      Qy_ins.setParam("num_pedido_grupo", numPedidoGrupo);
      Qy_ins.execute();
      Qy_ins.close();
      // The item rows keep their own data and station and only change order code, so nothing is
      // copied.
      if (codTemp != 0)
        execute(wdb.Trans_Up,
                {"update items_pedidos set cod_pedido = :novo", "where cod_pedido = :antigo",
                 "and micro = :micro"},
                {{"novo", candidate}, {"antigo", codTemp}, {"micro", micro}});
      // Stores the code really used, including any skipped ones: after 126 the next order starts
      // its search at 127.
      execute(wdb.Trans_Up, {"update opcoes set cod_pedido = :cod_pedido"},
              {{"cod_pedido", candidate}});
      // The reservation goes in the same commit that moves its items. Were it left behind, the
      // clean-up would later treat it as an abandoned order.
      if (codTemp != 0)
        execute(wdb.Trans_Up, {"delete from temporario_pedidos where cod_pedido = :cod_pedido"},
                {{"cod_pedido", codTemp}});
      for (const db::Values& item : copies) insertItem(wdb.Trans_Up, item, candidate, micro);
      // Runs once per attempt, with all rows written but not yet committed, so an exception thrown
      // here still undoes the whole order.
      if (beforeCommit) beforeCommit();
      write.commit();
      return candidate;
    } catch (const db::DbError& e) {
      // The insert may have failed halfway, so it is closed before the next attempt binds it
      // again.
      Qy_ins.close();
      if (!collision(e) || attempt >= kCodeAttempts) throw;
      if (pause) pause(attempt);
    }
  }
}

// Writes the header fields in the transaction of Qy_up and leaves the commit to the caller.
// Without loaded, the stored row is overwritten whatever it holds now; with it, the update goes
// through only if the order is still as it was loaded.
void TDmPedidos::updateHeader(const OrderHeader& header, int code, const QString& micro,
                              const db::Values* loaded) {
  if (!loaded) {
    Qy_up.clearParams();
    bindHeader(Qy_up, header);
    Qy_up.setParam("cod_pedido", code);
    Qy_up.setParam("micro", micro);
    Qy_up.execute();
    Qy_up.close();
    return;
  }
  db::Transaction& tr = Qy_up.transaction();
  const db::Values key{{"cod_pedido", code}, {"micro", micro}};
  // The check yields a version of the row, and the update below is bound to it. This closes the
  // gap between comparing and writing, which a comparison alone would leave open.
  const qint64 version = db::rowcheck::checkUnchanged(tr, "pedidos", key, *loaded);
  // Builds a separate query from the text of Qy_up, so the plain update keeps its lines. The
  // guarded form returns cod_pedido, and a null there means that no row was updated.
  db::Query q(tr, db::rowcheck::guardedLines(Qy_up.lines(), "cod_pedido"));
  bindHeader(q, header);
  q.setParam("cod_pedido", code);
  q.setParam("micro", micro);
  q.setParam(db::rowcheck::kVersionParam, version);
  q.execute();
  // Another station saved the order between the check and this update.
  if (q.value(0, 0).isNull()) throw db::rowcheck::changedRow(tr, "pedidos", key);
  q.close();
}

void TDmPedidos::Altera_Pedido(const OrderHeader& header, int code, const QString& micro,
                               const db::Values* loaded) {
  // nullopt leaves the stored items alone; an empty list here would delete them.
  Altera_Pedido_Itens(header, code, micro, std::nullopt, loaded);
}

// Gives the number for the station's next series: a largest number of 3 gives 4, while no orders,
// or only -1, give 0. Nothing is reserved, so the number is taken only once an order is stored
// with it.
int TDmPedidos::qy_get_num_grupo(const QString& micro) {
  db::Query q(workingDatabase().Trans,
              {"select max(num_grupo) from pedidos", "where micro = :micro"});
  q.setParam("micro", micro);
  q.open();
  const QVariant largest = q.value(0, 0);
  q.close();
  return largest.isNull() ? 0 : std::max(largest.toInt() + 1, 0);
}

// Returns the orders of a series in their sequence, from fromPosition onwards and including it.
// Positions count from 0, so 0 gives the whole series and 1 all but its first order.
QList<std::pair<int, QString>> TDmPedidos::qy_get_pedido_grupo(int numGrupo, const QString& micro,
                                                               int fromPosition) {
  db::Query q(
      workingDatabase().Trans,
      {"select cod_pedido, micro from pedidos", "where num_grupo = :num_grupo",
       "and micro = :micro", "and num_pedido_grupo >= :posicao", "order by num_pedido_grupo"});
  q.setParam("num_grupo", numGrupo);
  q.setParam("micro", micro);
  q.setParam("posicao", fromPosition);
  q.open();
  q.fetchAll();
  QList<std::pair<int, QString>> orders;
  for (int row = 0; row < q.rowCount(); ++row)
    orders.append({q.value(row, "cod_pedido").toInt(), q.value(row, "micro").toString()});
  q.close();
  return orders;
}

// Reads the items of an order in the form that insertItem takes, with the stored columns only. The
// left join keeps items whose product no longer exists, so a copy made from this list does not
// lose them.
QList<db::Values> TDmPedidos::itensDoPedido(int code, const QString& micro) {
  const QStringList columns = db::schema::columnNames("items_pedidos");
  db::Query q(workingDatabase().Trans, {"select i.* from items_pedidos i",
                                        "left join produtos p on p.cod_produto = i.cod_produto",
                                        "where i.cod_pedido = :cod_pedido", "and i.micro = :micro",
                                        "order by p.codigo, i.cod_item"});
  q.setParam("cod_pedido", code);
  q.setParam("micro", micro);
  q.open();
  q.fetchAll();
  QList<db::Values> items;
  for (int row = 0; row < q.rowCount(); ++row) {
    db::Values item;
    for (const QString& column : columns) item.insert(column, q.value(row, column));
    items.append(item);
  }
  q.close();
  return items;
}

// Saves the header and, when items is given, replaces the whole set of items. The list must
// therefore be complete: an item missing from it is deleted, and an empty list removes them all.
void TDmPedidos::Altera_Pedido_Itens(const OrderHeader& header, int code, const QString& micro,
                                     const std::optional<QList<db::Values>>& items,
                                     const db::Values* loaded) {
  db::WorkingDatabase& wdb = workingDatabase();
  // The order stays as it was unless all of it is committed.
  db::WriteScope write(wdb.Trans_Up);
  // Closes the update on every way out, including a changed-row exception. Declared after the
  // write scope, it is destroyed first, so the statement is closed before the scope ends.
  const auto closeUpdate = qScopeGuard([this] { Qy_up.close(); });
  updateHeader(header, code, micro, loaded);
  if (items) {
    execute(wdb.Trans_Up,
            {"delete from items_pedidos", "where cod_pedido = :cod_pedido", "and micro = :micro"},
            {{"cod_pedido", code}, {"micro", micro}});
    // The items are written anew after the delete above. The order's code and station replace any
    // that an item carries, so items read from another order can be passed in.
    for (const db::Values& item : *items) insertItem(wdb.Trans_Up, item, code, micro);
    // Called only when items are replaced; a change of the header alone commits without it.
    if (beforeCommit) beforeCommit();
  }
  write.commit();
}

void TDmPedidos::Exclui_Pedido(int code, const QString& micro) {
  db::WorkingDatabase& wdb = workingDatabase();
  // The items stay with their order unless both go.
  db::WriteScope write(wdb.Trans_Up);
  // Both deletes share this key, so they cannot address different orders. When no such order
  // exists they match no row, and the commit simply changes nothing.
  const QList<std::pair<QString, QVariant>> key{{"cod_pedido", code}, {"micro", micro}};
  execute(wdb.Trans_Up,
          {"delete from items_pedidos", "where cod_pedido = :cod_pedido", "and micro = :micro"},
          key);
  execute(wdb.Trans_Up,
          {"delete from pedidos", "where cod_pedido = :cod_pedido", "and micro = :micro"}, key);
  write.commit();
}
