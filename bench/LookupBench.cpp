// A client chosen by typing the first letters of its name in the order form's client lookup,
// among every client (20,000 in the run): each letter shows the first matches, against the
// bare statement that finds the first matches of those letters over the index on the name,
// one per letter typed. Cold: the lookup's list not read yet (the first letters typed after
// start-up); shown before: the whole list read, as after its drop-down was opened once.
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "BenchStation.h"
#include "db/IndexRepair.h"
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
  // As the program's start-up does for a database made before its lookups searched.
  db::addMissingIndexes(st.wdb.Db);
  db::Query middle(st.wdb.Trans, {"select nome from clientes order by nome rows 10000 to 10000"});
  middle.open();
  const QString name = middle.value(0, 0).toString();
  middle.close();
  const QString letters = name.left(4);

  // The first matches of each longer beginning of the letters, as typing them asks: over the
  // index on the name as stored, and over the one on its upper case, as the lookup asks so that
  // "baz" finds BAZAR.
  const auto bareOf = [&](const QStringList& lines) {
    return [&st, &letters, lines] {
      for (int n = 1; n <= letters.size(); ++n) {
        db::Query q(st.wdb.Trans, lines);
        q.setParam("p", letters.left(n));
        q.open();
        q.fetchAll();
        if (q.isEmpty()) qFatal("no client begins with %s", qPrintable(letters.left(n)));
      }
    };
  };
  const auto bare = bareOf({"select first 20 cod_cliente, nome from clientes",
                            "where nome starting with :p", "order by nome"});
  const auto bareAnyCase =
      bareOf({"select first 20 cod_cliente, nome from clientes",
              "where upper(nome) starting with upper(:p)", "order by upper(nome)"});
  db::LookupList& list = st.clientes.lookupByName();
  double cold = 1e300;
  double shown = 1e300;
  for (int run = 0; run < kRuns; ++run) {
    list.close();
    list.open();
    LookupChooser chooser;
    chooser.setLookup(&list);
    cold = std::min(cold, best(1, [&] { typeInto(chooser, letters); }));
    if (!chooser.currentText().startsWith(letters))
      qFatal("the lookup found no %s", qPrintable(letters));
    if (list.isFilled()) qFatal("the lookup read every client for %s", qPrintable(letters));
    list.fill();
    LookupChooser again;
    again.setLookup(&list);
    shown = std::min(shown, best(1, [&] { typeInto(again, letters); }));
    if (!again.currentText().startsWith(letters))
      qFatal("the lookup found no %s", qPrintable(letters));
  }
  const double reference = best(kRuns, bare);
  const double anyCase = best(kRuns, bareAnyCase);
  table.addAtMost(
      QString("client lookup among 20,000, %1 letters typed: first matches, list not read yet")
          .arg(letters.size()),
      cold, reference, 1.2);
  table.addAtMost(
      QString("client lookup among 20,000, %1 letters typed: first matches, list shown before")
          .arg(letters.size()),
      shown, reference, 1.2);
  table.addAtMost("  list not read yet, against the lookup's own statement (any case) run bare",
                  cold, anyCase, 1.2);
}

}  // namespace bench
