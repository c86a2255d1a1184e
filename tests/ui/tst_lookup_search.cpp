// A lookup over a list too long to read whole, typed into as a user does: the first letters
// of a name, or the first digits of a code, choose the first entry that begins with them,
// reading only the matches.
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "db/LookupList.h"
#include "db/Query.h"
#include "db/WorkingDatabase.h"
#include "support/TestDatabase.h"
#include "ui/LookupChooser.h"

namespace {

// Types `text` into the widget with the focus: ASCII through QTest::keyClicks, other letters
// as the keyboard sends them (their key code and their text).
void typeText(const QString& text) {
  QWidget* widget = QApplication::focusWidget();
  for (const QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClicks(widget, QString(c));
    } else {
      const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
      QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
  }
}

// Clients whose names and codes make the cases: three hundred alike, and a few that begin
// with an accent, a quote, or another case.
const QList<std::pair<int, QString>> kSpecialClients = {
    {5, "ÉRICA MODAS"}, {6, "EDSON LTDA"}, {7, "D'ÁVILA MÓVEIS"},
    {8, "DALVA"},       {9, "érico lima"}, {12, "ZÉ"},
    {30, "ANA"},        {120, "BRUNO"},    {123, "BRAULIO"},
};
constexpr int kFirstNumbered = 1000;
constexpr int kNumbered = 300;

}  // namespace

class TstLookupSearch : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  std::unique_ptr<db::WorkingDatabase> wdb_;
  std::unique_ptr<QDialog> window_;

  void run(const QString& sql) {
    db::Query q(wdb_->Trans_Up, {sql});
    q.execute();
    wdb_->Trans_Up.commit();
  }

  // A window with two choosers of the same list, the first one with the focus.
  std::pair<LookupChooser*, LookupChooser*> place(db::LookupList& list) {
    window_ = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(window_.get());
    auto* first = new LookupChooser(window_.get());
    auto* second = new LookupChooser(window_.get());
    for (LookupChooser* chooser : {first, second}) {
      chooser->setLookup(&list);
      layout->addWidget(chooser);
    }
    window_->show();
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_.get())) return {};
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    return {first, second};
  }

  static db::LookupSearch byName() { return {"clientes", "cod_cliente", "nome"}; }
  static db::LookupSearch byCode() { return {"clientes", "cod_cliente", "cod_cliente", true}; }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    wdb_ = std::make_unique<db::WorkingDatabase>();
    wdb_->Db.setDatabaseName(testsupport::freshDatabase(dir_.path()));
    db::Query ins(wdb_->Trans_Up, {"insert into clientes (cod_cliente, nome) values (:k, :n)"});
    for (int i = 0; i < kNumbered; ++i) {
      ins.setParam("k", kFirstNumbered + i);
      ins.setParam("n", QString("CLIENTE %1").arg(i, 3, 10, QChar('0')));
      ins.execute();
    }
    for (const auto& [key, name] : kSpecialClients) {
      ins.setParam("k", key);
      ins.setParam("n", name);
      ins.execute();
    }
    wdb_->Trans_Up.commit();
  }

  void cleanup() { window_.reset(); }

  // Letters typed into a closed chooser choose the first name, in the list's order, that
  // begins with them whatever their case; letters that begin no name leave the choice as
  // it was.
  void typedLettersChooseTheFirstMatch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("more matches than one reading holds") << "cliente 2"
                                                         << "CLIENTE 200";
    QTest::newRow("narrowed past a full reading") << "cliente 29"
                                                  << "CLIENTE 290";
    QTest::newRow("a single letter") << "c"
                                     << "CLIENTE 000";
    QTest::newRow("list order") << "br"
                                << "BRAULIO";
    QTest::newRow("more letters") << "BRU"
                                  << "BRUNO";
    QTest::newRow("an accent, typed small") << "éri"
                                            << "ÉRICA MODAS";
    QTest::newRow("a name stored small, typed capital") << "ÉRICO"
                                                        << "érico lima";
    QTest::newRow("no accent finds none of the accented") << "e"
                                                          << "EDSON LTDA";
    QTest::newRow("a quote") << "d'á"
                             << "D'ÁVILA MÓVEIS";
    QTest::newRow("after the quote's name") << "da"
                                            << "DALVA";
    QTest::newRow("nothing found") << "q" << QString();
    QTest::newRow("a letter outside Latin-1") << "€" << QString();
    QTest::newRow("the later letters found nothing") << "zz"
                                                     << "ZÉ";
  }
  void typedLettersChooseTheFirstMatch() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    db::LookupList list(byName(), wdb_->Trans);
    list.open();
    auto [chooser, other] = place(list);
    QVERIFY(chooser);
    QSignalSpy changes(chooser, &LookupChooser::keyChanged);
    typeText(typed);
    QCOMPARE(chooser->currentText(), chosen);
    const QString stored =
        chosen.isEmpty() ? QString()
                         : testsupport::rowsOf(wdb_->Db.databaseName(),
                                               "select cod_cliente from clientes where nome = '" +
                                                   QString(chosen).replace("'", "''") + "'")
                               .value(0);
    QCOMPARE(chooser->key(), chosen.isEmpty() ? -1 : stored.toInt());
    // Each letter that moved the choice told so; the last told is the one chosen.
    QCOMPARE(changes.isEmpty() ? -1 : changes.last().at(0).toInt(), chooser->key());
    // The other chooser of the list keeps its own choice, and the list holds only what was
    // found, not every client.
    QCOMPARE(other->key(), -1);
    QVERIFY(!list.isFilled());
    QVERIFY(list.rowCount() <= 60);
  }

  // The digits of a code choose the smallest code that begins with them, as the list in
  // the codes' order shows it first.
  void typedDigitsChooseTheFirstCode_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("chosen");
    QTest::newRow("the number itself") << "12" << 12;
    QTest::newRow("a longer number") << "3" << 30;
    QTest::newRow("the first of a range") << "10" << 1000;
    QTest::newRow("among many") << "1299" << 1299;
    QTest::newRow("no code begins so") << "4" << -1;
    QTest::newRow("the later digits found nothing") << "13" << 12;
    QTest::newRow("a leading zero") << "0" << -1;
    QTest::newRow("longer than any code") << "99999999999" << 9;
    QTest::newRow("not a digit") << "a" << -1;
  }
  void typedDigitsChooseTheFirstCode() {
    QFETCH(QString, typed);
    QFETCH(int, chosen);
    db::LookupList list(byCode(), wdb_->Trans);
    list.open();
    auto [chooser, other] = place(list);
    QVERIFY(chooser);
    typeText(typed);
    QCOMPARE(chooser->key(), chosen);
    QCOMPARE(chooser->currentText(), chosen == -1 ? QString() : QString::number(chosen));
    QVERIFY(!list.isFilled());
  }

  // In a list the box searches itself, a space typed right after letters belongs to the name
  // sought; a space on its own opens the list, as in any box of Qt's.
  void spaceInANameKeepsSearching() {
    db::LookupList list(wdb_->Trans, {"select cod_cliente, nome from clientes order by nome"});
    list.open();
    auto [chooser, other] = place(list);
    QVERIFY(chooser);
    typeText("cliente 1");
    QVERIFY(!chooser->isListOpen());
    QCOMPARE(chooser->currentText(), QString("CLIENTE 100"));
    typeText("7");
    QCOMPARE(chooser->currentText(), QString("CLIENTE 170"));

    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QTest::keyClick(chooser, Qt::Key_Space);
    QTRY_VERIFY(chooser->isListOpen());
    QTest::keyClick(chooser->view(), Qt::Key_Escape);
    QTRY_VERIFY(!chooser->isListOpen());
    QCOMPARE(chooser->currentText(), QString("CLIENTE 170"));
  }

  // A key set by the program reads that one row; the list shown reads every row, opens on
  // the choice, and the letters then typed are found among the rows read.
  void keysReadOneRowAndTheListShownReadsAll() {
    db::LookupList list(byName(), wdb_->Trans);
    list.open();
    auto [chooser, other] = place(list);
    QVERIFY(chooser);
    other->setKey(7);
    QCOMPARE(other->currentText(), QString("D'ÁVILA MÓVEIS"));
    QCOMPARE(list.rowCount(), 1);
    chooser->setKey(123456);
    QCOMPARE(chooser->key(), -1);
    QCOMPARE(list.rowCount(), 1);

    // The rows found go in beside the one held, without resetting the boxes that show it.
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy otherChanged(other, &LookupChooser::keyChanged);
    typeText("bru");
    QCOMPARE(chooser->key(), 120);
    QCOMPARE(resets.count(), 0);
    QVERIFY(otherChanged.isEmpty());
    QCOMPARE(other->currentText(), QString("D'ÁVILA MÓVEIS"));
    QTest::keyClick(chooser, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(chooser->isListOpen());
    QVERIFY(list.isFilled());
    QCOMPARE(list.rowCount(), kNumbered + static_cast<int>(kSpecialClients.size()));
    QCOMPARE(chooser->view()->currentIndex().row(), list.rowOf(120));
    QTest::keyClick(chooser->view(), Qt::Key_Down);
    QTest::keyClick(chooser->view(), Qt::Key_Return);
    QTRY_VERIFY(!chooser->isListOpen());
    QCOMPARE(chooser->currentText(), QString("CLIENTE 000"));
    QCOMPARE(other->key(), 7);

    // Letters typed after the list was shown start a new search, now among every row read.
    typeText("ana");
    QCOMPARE(chooser->key(), 30);
  }

  // A list reopened after a write shows the rows it holds as they are now; a search whose
  // every match was held is not trusted afterwards, since rows may have come.
  void reopenedListFollowsTheTable() {
    db::LookupList list(byName(), wdb_->Trans);
    list.open();
    auto [chooser, other] = place(list);
    QVERIFY(chooser);
    typeText("dal");
    QCOMPARE(chooser->key(), 8);
    other->setKey(6);
    run("insert into clientes (cod_cliente, nome) values (50, 'DALILA')");
    run("update clientes set nome = 'DALVA E FILHOS' where cod_cliente = 8");
    run("delete from clientes where cod_cliente = 6");
    list.reopen();
    QCOMPARE(chooser->key(), 8);
    QCOMPARE(chooser->currentText(), QString("DALVA E FILHOS"));
    QCOMPARE(other->key(), -1);
    // Back in the chooser, the letters start a new search.
    other->setFocus(Qt::TabFocusReason);
    chooser->setFocus(Qt::TabFocusReason);
    typeText("dal");
    QCOMPARE(chooser->key(), 50);
    run("delete from clientes where cod_cliente = 50");
    run("update clientes set nome = 'DALVA' where cod_cliente = 8");
    run("insert into clientes (cod_cliente, nome) values (6, 'EDSON LTDA')");
  }
};

QTEST_MAIN(TstLookupSearch)
#include "tst_lookup_search.moc"
