#include "charts/SalesFigures.h"

#include <functional>

#include "db/Query.h"
#include "reports/CommissionFormula.h"

namespace charts {

namespace {

// An order is its code together with its station: another station's order of the same code
// is another order, and its items are its own.
const QString kOrderItems =
    QStringLiteral("join items_pedidos i on i.cod_pedido = p.cod_pedido and i.micro = p.micro");

// The chosen company, seller and client, as conditions on the order alias p; their values
// are bound, never written into the text.
QString choiceConditions(const FigureFilter& filter, QVariantMap& params) {
  QString sql;
  const std::pair<int, const char*> choices[] = {
      {filter.company, "cod_representada"},
      {filter.seller, "cod_vendedor"},
      {filter.client, "cod_cliente"},
  };
  for (const auto& [key, column] : choices) {
    if (key == -1) continue;
    sql += QStringLiteral(" and p.%1 = :%1").arg(QLatin1String(column));
    params.insert(QLatin1String(column), key);
  }
  return sql;
}

// The period's days, from the first instant of `from` up to the first of the day after `to`.
QString periodConditions(const FigureFilter& filter, QVariantMap& params) {
  params.insert(QStringLiteral("inicio"), filter.from.startOfDay());
  params.insert(QStringLiteral("fim"), filter.to.addDays(1).startOfDay());
  return QStringLiteral(" and p.data >= :inicio and p.data < :fim");
}

}  // namespace

SalesFigures::SalesFigures(db::Transaction& read, reports::ItemTotal itemTotal)
    : read_(read), itemTotal_(std::move(itemTotal)) {}

SalesFigures::Statement SalesFigures::statement(Figure figure, const FigureFilter& filter,
                                                const QDate& today, int number) const {
  Statement s;
  const QString total = "sum(" + itemTotal_ + ")";
  const QString commission = "sum(" + reports::itemCommissionSql(itemTotal_) + ")";
  switch (figure) {
    case Figure::MonthlyTotals:
    case Figure::MonthlyCommissions: {
      const QString month = reports::orderMonthSql();
      QString period = periodConditions(filter, s.params);
      const int thisMonth = reports::monthNumber(today);
      if (figure == Figure::MonthlyCommissions && reports::monthNumber(filter.to) >= thisMonth) {
        // The orders a series has already placed in the months to come. Both bounds stay on
        // the date alone, so the engine still reads the orders by their date's index.
        period = QStringLiteral(
            " and p.data >= :inicio and p.data < :horizonte and (p.data < :fim or "
            "(p.num_grupo <> -1 and p.data >= :futuro))");
        s.params.insert(QStringLiteral("futuro"), reports::monthStart(thisMonth + 1).startOfDay());
        s.params.insert(QStringLiteral("horizonte"), QDate(9999, 1, 1).startOfDay());
      }
      s.lines = QStringList{
          "select " + month + " as mes, r.cod_representada, r.nome, " + total + " as total, " +
              commission + " as comissao",
          "from pedidos p join representadas r on r.cod_representada = p.cod_representada",
          kOrderItems,
          "where p.cod_pedido <> -20" + period + choiceConditions(filter, s.params),
          "group by " + month + ", r.cod_representada, r.nome",
          "order by 1, 3, 2"};
      break;
    }
    case Figure::LargestClients:
      s.lines = QStringList{"select first " + QString::number(number > 0 ? number : 10) +
                                " c.cod_cliente, c.nome, " + total + " as total",
                            "from pedidos p join clientes c on c.cod_cliente = p.cod_cliente",
                            kOrderItems,
                            "where p.cod_pedido <> -20" + periodConditions(filter, s.params) +
                                choiceConditions(filter, s.params),
                            "group by c.cod_cliente, c.nome",
                            "order by 3 desc, 2, 1"};
      break;
    case Figure::LapsedClients: {
      // The last order's day of each client, then that day's orders with their items. The
      // company or seller narrows both, so the date and total are of that company's orders.
      FigureFilter choice;
      choice.company = filter.company;
      choice.seller = filter.seller;
      const QString chosen = choiceConditions(choice, s.params);
      s.params.insert(QStringLiteral("limite"), today.addDays(-number).startOfDay());
      s.lines =
          QStringList{"select c.cod_cliente, c.nome, u.ultima, coalesce(" + total + ", 0) as total",
                      "from (select p.cod_cliente, max(p.data) as ultima from pedidos p where "
                      "p.cod_pedido <> -20" +
                          chosen + " group by p.cod_cliente having max(p.data) < :limite) u",
                      "join clientes c on c.cod_cliente = u.cod_cliente",
                      "join pedidos p on p.cod_cliente = u.cod_cliente and p.data = u.ultima and "
                      "p.cod_pedido <> -20" +
                          chosen,
                      "left " + kOrderItems,
                      "group by c.cod_cliente, c.nome, u.ultima",
                      "order by 3, 2, 1"};
      break;
    }
  }
  return s;
}

namespace {

// Runs the statement and hands each row to `each`, which reads it through fetched().
void run(db::Transaction& read, const SalesFigures::Statement& s,
         const std::function<void(const db::Query&)>& each) {
  db::Query q(read, s.lines);
  for (auto it = s.params.cbegin(); it != s.params.cend(); ++it) q.setParam(it.key(), it.value());
  q.open();
  q.forEachRow([&] { each(q); });
  q.close();
}

void readMonth(QVector<MonthFigure>& out, const db::Query& q) {
  out.append(MonthFigure{q.fetched(0).toInt(), q.fetched(1).toInt(), q.fetched(2).toString(),
                         q.fetchedDouble(3), q.fetchedDouble(4)});
}

}  // namespace

QVector<MonthFigure> SalesFigures::monthlyTotals(const FigureFilter& filter) const {
  QVector<MonthFigure> out;
  run(read_, statement(Figure::MonthlyTotals, filter, filter.to),
      [&](const db::Query& q) { readMonth(out, q); });
  return out;
}

QVector<MonthFigure> SalesFigures::monthlyCommissions(const FigureFilter& filter,
                                                      const QDate& today) const {
  QVector<MonthFigure> out;
  run(read_, statement(Figure::MonthlyCommissions, filter, today),
      [&](const db::Query& q) { readMonth(out, q); });
  return out;
}

QVector<ClientFigure> SalesFigures::largestClients(const FigureFilter& filter, int count) const {
  QVector<ClientFigure> out;
  run(read_, statement(Figure::LargestClients, filter, filter.to, count), [&](const db::Query& q) {
    out.append(ClientFigure{q.fetched(0).toInt(), q.fetched(1).toString(), q.fetchedDouble(2)});
  });
  return out;
}

QVector<LapsedClient> SalesFigures::lapsedClients(int days, const QDate& today, int company,
                                                  int seller) const {
  FigureFilter choice;
  choice.company = company;
  choice.seller = seller;
  QVector<LapsedClient> out;
  run(read_, statement(Figure::LapsedClients, choice, today, days), [&](const db::Query& q) {
    const QDate last = q.fetched(2).toDateTime().date();
    out.append(LapsedClient{q.fetched(0).toInt(), q.fetched(1).toString(), last, q.fetchedDouble(3),
                            int(last.daysTo(today))});
  });
  return out;
}

}  // namespace charts
