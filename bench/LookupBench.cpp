// A client chosen by typing the first letters of its name in the order form's client lookup,
// among every client (20,000 in the run): the first match shown, against the bare statement
// that finds the first matches over the index on the name. Cold: the lookup's list not read
// yet (the first letters typed after start-up); warm: read by an earlier use.
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "BenchStation.h"
#include "ui/LookupChooser.h"

namespace bench {

namespace {

// Types `letters` into the closed chooser as the keyboard would.
void typeInto(LookupChooser& chooser, const QString& letters) {
  for (const QChar c : letters) {
    QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(&chooser, &press);
  }
}

}  // namespace

void clientLookup(Table& table, const QString& path) {
  constexpr int kRuns = 5;
  OrderStation st(path);
  db::Query middle(st.wdb.Trans, {"select nome from clientes order by nome rows 10000 to 10000"});
  middle.open();
  const QString name = middle.value(0, 0).toString();
  middle.close();
  const QString letters = name.left(4);

  const auto bare = [&] {
    db::Query q(st.wdb.Trans, {"select first 20 cod_cliente, nome from clientes",
                               "where nome starting with :p", "order by nome"});
    q.setParam("p", letters);
    q.open();
    q.fetchAll();
    if (q.isEmpty()) qFatal("no client begins with %s", qPrintable(letters));
  };
  double cold = 1e300;
  double warm = 1e300;
  for (int run = 0; run < kRuns; ++run) {
    db::LookupList list(st.wdb.Trans, {"select cod_cliente, nome from clientes order by nome"});
    list.open();
    LookupChooser chooser;
    chooser.setLookup(&list);
    cold = std::min(cold, best(1, [&] { typeInto(chooser, letters); }));
    if (!chooser.currentText().startsWith(letters))
      qFatal("the lookup found no %s", qPrintable(letters));
    LookupChooser again;
    again.setLookup(&list);
    warm = std::min(warm, best(1, [&] { typeInto(again, letters); }));
    if (!again.currentText().startsWith(letters))
      qFatal("the lookup found no %s", qPrintable(letters));
  }
  const double reference = best(kRuns, bare);
  table.addAtMost("client lookup by first letters among 20,000: first matches, list not read yet",
                  cold, reference, 1.2);
  table.addAtMost("client lookup by first letters among 20,000: first matches, list read before",
                  warm, reference, 1.2);
}

}  // namespace bench
