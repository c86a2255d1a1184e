/*
 * Drives the options window from the main window's menu and checks that the packaging option
 * agrees in the places where it lives: the opcoes table, the station's copy in memory and the item
 * prices computed from that copy. The window is modal, so a test hands its steps to
 * withOptionsWindow, which runs them from a timer while the menu call is still blocked.
 * ScriptedDialogs records the messages shown and supplies the answers queued beforehand. The cases
 * cover confirming, declining, cancelling and a failed update.
 */
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "MainWindowDriver.h"
#include "app/AppObjects.h"
#include "app/TFOpcoes.h"
#include "app/TFPrincipal.h"
#include "db/Query.h"
#include "db/WorkingDatabase.h"
#include "orders/TDmItems_Pedidos.h"
#include "support/ScriptedDialogs.h"
#include "support/StationFixture.h"

using testsupport::ScriptedDialogs;
using testsupport::StationFixture;

namespace {

const QString kQuestion = QString::fromUtf8("Você realmente deseja alterar esta opção?");

// Reads through a connection of its own, so it sees what was committed and not what the program
// merely holds in memory or in an open transaction.
QString storedPackaging(const QString& database) {
  db::WorkingDatabase wdb;
  wdb.Db.setDatabaseName(database);
  db::Query q(wdb.Trans, {"select multiplicar_embalagem from opcoes"});
  q.open();
  return q.asString("multiplicar_embalagem");
}

// One item of order 1-1: 2 units at 10,00 in packages of 12.
void addItem(const QString& database) {
  db::WorkingDatabase wdb;
  wdb.Db.setDatabaseName(database);
  // The product must go in first: the item's insert takes cod_produto from produtos, and this
  // single product makes it yield a single item.
  db::Query product(wdb.Trans_Up,
                    {"insert into produtos (codigo, descricao) values ('P-1', 'CAIXA')"});
  product.execute();
  db::Query item(wdb.Trans_Up, {"insert into items_pedidos (cod_pedido, micro, cod_produto, "
                                "quantidade, preco, embalagem)",
                                "select 1, '1', cod_produto, 2, 10, 12 from produtos"});
  item.execute();
  // Until this commit the program's own connection could not see the rows.
  wdb.Trans_Up.commit();
}

// The package price of that item as the order form's item list shows it after a refresh.
double listedItemValue(AppObjects& objects) {
  // With no current item the value falls back to 0, which matches neither price the tests expect,
  // so a missing item shows up as a failure. The two valid results are 10 for one unit and 10 x 12
  // = 120 for a package.
  TDmItems_Pedidos& items = *objects.items_pedidos();
  items.openItems(1, "1");
  return items.currentItem().value_or(db::Values()).value("valor").toDouble();
}

// Opens the options window from its menu entry and runs `inside` while it shows modally.
void withOptionsWindow(TFPrincipal* w, const std::function<void(TFOpcoes*)>& inside) {
  bool ran = false;
  // The timer has to be set before the menu is chosen, because that call does not return until the
  // window closes. For the same reason the lambda can safely use the locals it captures by
  // reference.
  QTimer::singleShot(0, w, [&] {
    ran = true;
    auto* window = qobject_cast<TFOpcoes*>(QApplication::activeModalWidget());
    // A failure here leaves the lambda only; the menu call and the test around it go on.
    QVERIFY(window);
    inside(window);
    // Whatever the test left open goes, so that the menu entry returns.
    if (window->isVisible()) window->reject();
  });
  testsupport::chooseMenu(
      w, {QString::fromUtf8("&Utilitários"), QString::fromUtf8("Configurar Cálculo do Pedido")});
  // Had the timer never fired, the checks in `inside` would have been skipped without a word.
  QVERIFY(ran);
}

}  // namespace

class TestTFOpcoes : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void confirm_data();
  void confirm();
  void cancel();
  void databaseError();
};

// Windows close in the course of every test, and the last one to close must not make the
// application quit.
void TestTFOpcoes::initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

void TestTFOpcoes::confirm_data() {
  QTest::addColumn<QString>("stored");   // opcoes.multiplicar_embalagem at start-up
  QTest::addColumn<bool>("heldBefore");  // the station's copy when the window opens
  QTest::addColumn<bool>("toggle");      // the user clicks the check box
  QTest::addColumn<QString>("answer");   // "yes" or "no" to the question
  QTest::addColumn<QString>("storedAfter");
  QTest::addColumn<bool>("heldAfter");
  QTest::addColumn<bool>("staysOpen");

  // Read across: the table holds N and the station false, the user ticks the box and answers yes,
  // so the table becomes S, the station true, and the window closes.
  QTest::newRow("switched on") << "N" << false << true << "yes"
                               << "S" << true << false;
  QTest::newRow("switched off") << "S" << true << true << "yes"
                                << "N" << false << false;
  // Another station changed the table: the window shows the station's copy and writes it.
  QTest::newRow("untouched still written") << "N" << true << false << "yes"
                                           << "S" << true << false;
  // Declining changes neither the table nor the station's copy, and the window stays open for
  // another try.
  QTest::newRow("no leaves everything") << "N" << false << true << "no"
                                        << "N" << false << true;
}

void TestTFOpcoes::confirm() {
  QFETCH(QString, stored);
  QFETCH(bool, heldBefore);
  QFETCH(bool, toggle);
  QFETCH(QString, answer);
  QFETCH(QString, storedAfter);
  QFETCH(bool, heldAfter);
  QFETCH(bool, staysOpen);

  StationFixture s;
  testsupport::writeStation(s);
  testsupport::setPackaging(s.officeDatabase(), stored);
  addItem(s.officeDatabase());
  ScriptedDialogs dialogs;
  auto objects = testsupport::startProgram(s);
  QVERIFY(objects);
  TFPrincipal* w = objects->principal();
  // At start-up the station's copy is taken from the table; the next line then overwrites it, so a
  // row can make the two differ.
  QCOMPARE(objects->station().packaging, stored == "S");
  objects->station().packaging = heldBefore;
  // The price follows the station's copy, not the table: in the "untouched" row the table says N
  // and the price is already 120.
  QCOMPARE(listedItemValue(*objects), heldBefore ? 120.0 : 10.0);

  bool openAfterAnswer = false;
  withOptionsWindow(w, [&](TFOpcoes* window) {
    QCOMPARE(window->windowTitle(), QString::fromUtf8("Configurações do Sistema"));
    auto* box = window->findChild<QCheckBox*>("Ckmultiplicar");
    auto* confirm = window->findChild<QPushButton*>("Btconfirma");
    QCOMPARE(box->text(), QString("Multiplicar Embalagem"));
    QCOMPARE(confirm->text(), QString("&Alterar"));
    QCOMPARE(confirm->toolTip(), QString("Confirma dados informados"));
    QCOMPARE(box->isChecked(), heldBefore);
    // Clicks near the left edge, at the indicator, because the middle of a wide check box can lie
    // outside the area that reacts.
    if (toggle) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    // The inequality acts as an exclusive or: a box that was ticked is clear after a click and
    // still ticked without one.
    QCOMPARE(box->isChecked(), heldBefore != toggle);
    // The answer is queued before the click, since the question is asked and answered before
    // mouseClick returns.
    dialogs.answers << (answer == "yes" ? DialogService::Button::Yes : DialogService::Button::No);
    QTest::mouseClick(confirm, Qt::LeftButton);
    // Noted at once, because withOptionsWindow closes a window that is still open as soon as this
    // lambda ends.
    openAfterAnswer = window->isVisible();
  });

  QCOMPARE(dialogs.texts(), QStringList{kQuestion});
  QCOMPARE(dialogs.shown[0].kind, DialogService::Kind::Confirmation);
  QCOMPARE(dialogs.shown[0].buttons, DialogService::Buttons::YesNo);
  QCOMPARE(openAfterAnswer, staysOpen);
  QCOMPARE(storedPackaging(s.officeDatabase()), storedAfter);
  QCOMPARE(objects->station().packaging, heldAfter);
  // The order form's next refresh of its items follows the option without a restart.
  QCOMPARE(listedItemValue(*objects), heldAfter ? 120.0 : 10.0);
}

void TestTFOpcoes::cancel() {
  StationFixture s;
  testsupport::writeStation(s);
  testsupport::setPackaging(s.officeDatabase(), "S");
  ScriptedDialogs dialogs;
  auto objects = testsupport::startProgram(s);
  QVERIFY(objects);

  TFOpcoes* first = nullptr;
  // The second pass matters: the first left the box cleared, so finding it ticked again shows that
  // opening the window reloads the station's copy into the kept window.
  for (int time = 0; time < 2; ++time) {
    withOptionsWindow(objects->principal(), [&](TFOpcoes* window) {
      // Created on first use and kept.
      if (!first) first = window;
      QCOMPARE(window, first);
      auto* box = window->findChild<QCheckBox*>("Ckmultiplicar");
      QVERIFY(box->isChecked());
      box->setChecked(false);
      auto* back = window->findChild<QPushButton*>("BtVoltar");
      QCOMPARE(back->text(), QString("&Cancelar"));
      QCOMPARE(back->toolTip(), QString::fromUtf8("Cancela operação e retorna para tela anterior"));
      QTest::mouseClick(back, Qt::LeftButton);
      QVERIFY(!window->isVisible());
    });
  }
  // Cancelling asks no question, even though the box was changed.
  QCOMPARE(dialogs.texts(), QStringList());
  QCOMPARE(storedPackaging(s.officeDatabase()), QString("S"));
  QVERIFY(objects->station().packaging);
}

void TestTFOpcoes::databaseError() {
  StationFixture s;
  testsupport::writeStation(s);
  testsupport::setPackaging(s.officeDatabase(), "N");
  ScriptedDialogs dialogs;
  auto objects = testsupport::startProgram(s);
  QVERIFY(objects);

  // Another station holds the row: the update cannot wait for it and fails.
  db::WorkingDatabase other;
  other.Db.setDatabaseName(s.officeDatabase());
  db::Query lock(other.Trans_Up, {"update opcoes set multiplicar_embalagem = 'N'"});
  // The update is left uncommitted, which keeps the row locked until the rollback further down.
  lock.execute();

  bool openAfterError = false;
  withOptionsWindow(objects->principal(), [&](TFOpcoes* window) {
    QTest::mouseClick(window->findChild<QCheckBox*>("Ckmultiplicar"), Qt::LeftButton, {},
                      QPoint(5, 5));
    QTest::mouseClick(window->findChild<QPushButton*>("Btconfirma"), Qt::LeftButton);
    openAfterError = window->isVisible();
  });
  // Releases the row once the failed attempt is over, before the stored value is read.
  other.Trans_Up.rollback();

  // A wrong count ends the test here, so the indexes 0 and 1 below are known to exist.
  QCOMPARE(dialogs.shown.size(), 2);
  QCOMPARE(dialogs.shown[0].text, kQuestion);
  QCOMPARE(dialogs.shown[1].kind, DialogService::Kind::Error);
  QVERIFY(openAfterError);
  // The box had been ticked, but the station's copy may change only once the update has succeeded.
  QVERIFY(!objects->station().packaging);
  QCOMPARE(storedPackaging(s.officeDatabase()), QString("N"));
}

// Creates no application object, so the caller must have one before this builds any window.
int runTFOpcoesTests(int argc, char** argv) {
  TestTFOpcoes t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_TFOpcoes.moc"
