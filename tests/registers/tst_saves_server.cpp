// Two stations editing one record through the Firebird server: a save never undoes what the
// other station saved after the form was opened. Nothing is written, the user is told, and
// the typed values stay unless the user loads the record again.
#include <QTemporaryDir>
#include <QTest>

#include "db/Query.h"
#include "db/RowCheck.h"
#include "orders/TFCad_Pedidos.h"
#include "orders/TFrPedidos.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmClientes.h"
#include "registers/TDmRepresentadas.h"
#include "registers/TDmTransportadoras.h"
#include "registers/TDmVendedores.h"
#include "registers/TFCad_Clientes.h"
#include "support/FormDriving.h"
#include "support/ScriptedDialogs.h"
#include "support/ServerStation.h"
#include "support/TestDatabase.h"
#include "ui/DateField.h"

using namespace testsupport;
using Button = DialogService::Button;

namespace {

// Compared whole with what the dialog shows, so a change of wording in the program must be
// repeated here. It ends in a question, which is why the tests queue a Yes or No before the save
// that raises it.
const QString kChanged = QString::fromUtf8(
    "Outra estação alterou este registro depois que ele foi aberto aqui. Nada foi gravado.\n\n"
    "Deseja carregar o registro como está gravado agora? Os valores digitados aqui serão "
    "descartados.");
// It asks nothing, since no stored row is left to load; the tests expect a single Ok button with
// it and queue no answer.
const QString kDeleted = QString::fromUtf8(
    "Outra estação excluiu este registro depois que ele foi aberto aqui. Nada foi gravado.");

// Referenced rows come before the rows that name them. Most inserts leave out their own key, yet
// later ones use 1, so the seed relies on an empty database numbering the first row of each table
// 1. One row per table also lets the tests update, delete and select without a where clause.
// Columns left out, such as the seller's fone, read back as <null> in the expected results.
const char* const kSeed[] = {
    "insert into vendedores (nome) values ('VENDEDOR')",
    "insert into representadas (nome) values ('ALFA')",
    "insert into transportadoras (nome) values ('TRANSPORTADORA')",
    "insert into categorias (nome) values ('CATEGORIA')",
    "insert into clientes (cod_cliente, nome, cod_vendedor, status, tipo, fone, fax) "
    "values (1, 'CLIENTE', 1, 'ATIVO', 'A', '5130000000', '5130000001')",
    "insert into produtos (cod_representada, codigo, descricao, cod_categoria) "
    "values (1, 'P-1', 'PRODUTO', 1)",
    "insert into vales (cod_representada, data, valor, obs) values (1, '2013-03-10', 50, 'VALE')",
    "insert into adiantamentos (cod_vendedor, data, valor, obs) "
    "values (1, '2013-03-10', 50, 'ADIANTAMENTO')",
    "insert into pedidos (cod_pedido, micro, cod_cliente, cod_representada, cod_transportadora, "
    "cod_vendedor, data, condicao, num_grupo, exportado, faturamento) "
    "values (1, '1', 1, 1, 1, 1, '2013-03-15', 'A VISTA', -1, 'S', 'N')",
};

// A station of the served database with the list panel of one register.
struct EditingStation : ServerStation {
  using ServerStation::ServerStation;

  // Runs statements through this station's own attachment, committed.
  void run(const QStringList& statements) {
    // The clients' module is only the way to reach the station's database object; the statements
    // may touch any table.
    db::WorkingDatabase& wdb = app->clientes()->workingDatabase();
    for (const QString& sql : statements) {
      // Every statement gets its own query, but all share Trans_Up, so the other station sees none
      // of them until the commit below.
      db::Query q(wdb.Trans_Up, {sql});
      q.execute();
    }
    // Without this commit the other station would still read the old row, as Firebird never shows
    // uncommitted changes, and its save would have no change to detect.
    wdb.Trans_Up.commit();
  }

  // The panel of a main-window slot listing every row, the first one selected.
  std::unique_ptr<RegisterListPanel> panel(const QString& slot) {
    // All five modules are opened whatever the slot, before the panel is built, so the tests can
    // ask for any register without preparing it themselves.
    app->clientes()->Abre_Clientes();
    app->vendedores()->Abre_Vendedores();
    app->representadas()->Abre_Representadas();
    app->transportadoras()->Abre_Transportadoras();
    app->categorias()->Abre_Categorias();
    auto panel = makePanel<RegisterListPanel>(*app, slot);
    // The cast gives null for the other registers, which skip this step. The order panel filters
    // by date: both ends are cleared first and the list is refreshed after, so the seeded order of
    // 2013-03-15 is listed whatever range the fields held.
    if (auto* orders = qobject_cast<TFrPedidos*>(panel.get())) {
      for (const char* name : {"EdData1", "EdData2"}) child<DateField>(orders, name)->clear();
      orders->Atualiza_Pedidos();
    }
    // BtAlterar works on the selected row, so this decides which record the form opens. The table
    // needs at least one row; with the seed, row 0 is the only one.
    selectRow(panel->grid(), 0);
    return panel;
  }
};

// The categories' module with a moment between its check of the row and its update.
struct RacingCategories : TDmCategorias {
  using TDmCategorias::TDmCategorias;
  // Left empty, the module behaves like its base class. When set, it runs on each call of
  // bindValues, not just the first.
  std::function<void()> meanwhile;

 protected:
  // Overridden because alterIfUnchanged reaches it after comparing the row and before executing
  // the update, the one gap that a test driving the form can't hit on purpose.
  void bindValues(db::Query& q, const db::Values& values) override {
    // Calling an empty std::function throws, hence the test. The hook goes first, so the other
    // station's change is committed before this update gets its values and is sent.
    if (meanwhile) meanwhile();
    TDmCategorias::bindValues(q, values);
  }
};

}  // namespace

// Qt Test runs init and cleanup around each test function and around each row of a _data table, so
// every case starts from a newly seeded database and two new stations.
class TstSavesServer : public QObject {
  Q_OBJECT

  Server server_ = Server::fromEnvironment();
  // Holds the database file, so it has to outlive both stations.
  std::unique_ptr<QTemporaryDir> folder_;
  QString database_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  // Station 1 makes the competing change in each test, and b_ is station 2, whose open form or
  // module must notice it.
  std::unique_ptr<EditingStation> a_;
  std::unique_ptr<EditingStation> b_;

  // Reads by database path and not through a station, so it sees only committed data and does not
  // depend on either station's transaction. Each row becomes one string with its columns joined by
  // a bar, as in "5133334444|5130000001".
  QStringList rows(const QString& select) const {
    return rowsOf(database_, select, server_.password);
  }

 private slots:
  void init() {
    // QFAIL leaves init at once, so no station is built without a server. The pointers may then be
    // empty, which cleanup tolerates.
    if (!server_.available) QFAIL(qPrintable(server_.error));
    folder_ = std::make_unique<QTemporaryDir>();
    // The folder must exist first; the path is kept because both stations and rows() open the same
    // database by it.
    database_ = server_.createDatabase(*folder_);
    dialogs_ = std::make_unique<ScriptedDialogs>();
    a_ = std::make_unique<EditingStation>(database_, server_.password, "1");
    b_ = std::make_unique<EditingStation>(database_, server_.password, "2");
    QStringList seed;
    for (const char* sql : kSeed) seed << QString::fromUtf8(sql);
    // Committed before any panel is opened, so both stations start from the same stored values.
    a_->run(seed);
  }
  void cleanup() {
    // Taken down in the reverse order of init: the stations let go of the database before the
    // folder that holds it is deleted, and the scripted dialogs stay in place until no station is
    // left to show one.
    b_.reset();
    a_.reset();
    dialogs_.reset();
    folder_.reset();
  }

  // Station 1 changes the client's phone and saves; station 2, whose form was opened before,
  // changes the fax and saves: nothing is written and station 2 is told. Keeping its typed
  // values leaves the form as typed; loading the record again shows station 1's phone, and
  // the fax typed again is saved beside it.
  void phoneOfOneStationFaxOfTheOther() {
    // Both lists are loaded before either form opens, so each station starts from phone 5130000000
    // and fax 5130000001.
    auto panelA = a_->panel("FrClientes");
    auto panelB = b_->panel("FrClientes");
    // The first lambda opens the form, and the second runs while it is open. A failed check inside
    // a lambda returns only from that lambda, so the checks after the call still run.
    QVERIFY(whileModal<TFCad_Clientes>(
        [&] { click(panelB.get(), "BtAlterar"); },
        [&](TFCad_Clientes* formB) {
          // Station 1 is another program: its window is not blocked by station 2's form.
          QVERIFY(whileModal<TFCad_Clientes>([&] { panelA->BtAlterarClick(); },
                                             [&](TFCad_Clientes* formA) {
                                               // Typing only the phone leaves the fax as loaded, so
                                               // the two stations edit different columns of one
                                               // row.
                                               type(formA, "EdFone", "5133334444");
                                               click(formA, "Btconfirma");
                                               QVERIFY(!formA->isVisible());
                                             }));
          // Proves that station 1's phone is committed before station 2 tries to save; otherwise
          // the refusal below would prove nothing.
          QCOMPARE(rows("select fone, fax from clientes"), QStringList{"5133334444|5130000001"});
          // Station 1 saved without a question, since the row still matched what its form had
          // loaded.
          QCOMPARE(dialogs_->texts(), QStringList{});

          type(formB, "EdFax", "5155556666");
          // Queued before the click, because the question is asked and answered while the click is
          // being handled.
          dialogs_->answers << Button::No;
          click(formB, "Btconfirma");
          QCOMPARE(dialogs_->texts(), QStringList{kChanged});
          QCOMPARE(dialogs_->shown.value(0).buttons, DialogService::Buttons::YesNo);
          QVERIFY(formB->isVisible());
          // The form still holds the old phone. Had the save gone through with it, 5133334444
          // would have been overwritten by 5130000000.
          QCOMPARE(text(formB, "EdFone"), QString("5130000000"));
          QCOMPARE(text(formB, "EdFax"), QString("5155556666"));
          QCOMPARE(rows("select fone, fax from clientes"), QStringList{"5133334444|5130000001"});

          // Answering No did not make the stored row the form's new starting point, so the same
          // save is refused again. Yes now loads the row.
          dialogs_->answers << Button::Yes;
          click(formB, "Btconfirma");
          QCOMPARE(dialogs_->texts(), (QStringList{kChanged, kChanged}));
          QVERIFY(formB->isVisible());
          // The reload replaces the whole form: the phone becomes station 1's, and the typed fax
          // 5155556666 goes back to the stored 5130000001.
          QCOMPARE(text(formB, "EdFone"), QString("5133334444"));
          QCOMPARE(text(formB, "EdFax"), QString("5130000001"));
          QCOMPARE(rows("select fone, fax from clientes"), QStringList{"5133334444|5130000001"});

          // No answer is queued this time: after the reload the form matches the stored row, so
          // the save must pass without a question.
          type(formB, "EdFax", "5155556666");
          click(formB, "Btconfirma");
          QVERIFY(!formB->isVisible());
        }));
    QCOMPARE(dialogs_->texts(), (QStringList{kChanged, kChanged}));
    QCOMPARE(rows("select fone, fax from clientes"), QStringList{"5133334444|5155556666"});
    // Station 2's list shows the new fax once the form closes, with no refresh by the test.
    QCOMPARE(listed(*panelB, "fax"), QStringList{"5155556666"});
  }

  // Every register form and the order header: another station's committed change stops
  // the save; loaded again, the form shows it, and the next save keeps both changes.
  void everyFormKeepsTheOtherStationsSave_data() {
    QTest::addColumn<QString>("slot");
    // Has no where clause, which is enough because the seed puts one row in each table.
    QTest::addColumn<QString>("otherSave");  // station 1's change
    QTest::addColumn<QString>("shownIn");    // the field of station 2 that shows it
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typedIn");  // the field station 2 types into
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // a select of both columns
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The only case where both stations change the same field, so the final name is station 2's,
    // typed again after it had seen CATEGORIA UM.
    QTest::newRow("categories") << "FrCategorias"
                                << "update categorias set nome = 'CATEGORIA UM'"
                                << "EdNome"
                                << "CATEGORIA UM"
                                << "EdNome"
                                << "CATEGORIA DOIS"
                                << "select nome from categorias"
                                << "CATEGORIA UM"
                                << "CATEGORIA DOIS";
    // The seed leaves medidas null, so "PRODUTO UM|<null>" after the refused save shows that 10X20
    // was not written.
    QTest::newRow("products") << "FrProdutos"
                              << "update produtos set descricao = 'PRODUTO UM'"
                              << "EdDescricao"
                              << "PRODUTO UM"
                              << "EdMedidas"
                              << "10X20"
                              << "select descricao, medidas from produtos"
                              << "PRODUTO UM|<null>"
                              << "PRODUTO UM|10X20";
    QTest::newRow("companies") << "FrRepresentadas"
                               << "update representadas set ger_vendas = 'FULANO'"
                               << "EdGer_Vendas"
                               << "FULANO"
                               << "EdGer_Cobranca"
                               << "BELTRANO"
                               << "select ger_vendas, ger_cobranca from representadas"
                               << "FULANO|<null>"
                               << "FULANO|BELTRANO";
    QTest::newRow("sellers") << "FrVendedores"
                             << "update vendedores set fone = '5133334444'"
                             << "EdFone"
                             << "5133334444"
                             << "EdCelular"
                             << "5199998888"
                             << "select fone, celular from vendedores"
                             << "5133334444|<null>"
                             << "5133334444|5199998888";
    QTest::newRow("carriers") << "FrTransportadoras"
                              << "update transportadoras set fone = '5133334444'"
                              << "EdFone"
                              << "5133334444"
                              << "EdFax"
                              << "5155556666"
                              << "select fone, fax from transportadoras"
                              << "5133334444|<null>"
                              << "5133334444|5155556666";
    // The amount is compared in two forms: the field shows 20,00 while the select returns 20.
    QTest::newRow("advances to companies") << "FrVales"
                                           << "update vales set valor = 20"
                                           << "EdValor"
                                           << "20,00"
                                           << "EdObs"
                                           << "OUTRA OBS"
                                           << "select valor, obs from vales"
                                           << "20|VALE"
                                           << "20|OUTRA OBS";
    QTest::newRow("advances to sellers") << "FrAdiantamentos"
                                         << "update adiantamentos set valor = 20"
                                         << "EdValor"
                                         << "20,00"
                                         << "EdObs"
                                         << "OUTRA OBS"
                                         << "select valor, obs from adiantamentos"
                                         << "20|ADIANTAMENTO"
                                         << "20|OUTRA OBS";
    // This slot goes through the extra date step in panel(), without which the seeded order might
    // not be listed.
    QTest::newRow("order header") << "FrPedidos"
                                  << "update pedidos set condicao = '30 DIAS'"
                                  << "EdCondicao"
                                  << "30 DIAS"
                                  << "EdOrdem"
                                  << "OC-2"
                                  << "select condicao, ordem from pedidos"
                                  << "30 DIAS|<null>"
                                  << "30 DIAS|OC-2";
  }
  void everyFormKeepsTheOtherStationsSave() {
    QFETCH(QString, slot);
    QFETCH(QString, otherSave);
    QFETCH(QString, shownIn);
    QFETCH(QString, shown);
    QFETCH(QString, typedIn);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, before);
    QFETCH(QString, after);
    auto panel = b_->panel(slot);
    // EditForm is the base that all these forms share, so one body serves every row of the table.
    QVERIFY(whileModal<EditForm>([&] { click(panel.get(), "BtAlterar"); },
                                 [&](EditForm* form) {
                                   // Must come after the form has opened; run earlier, the form
                                   // would load the new value and find nothing changed.
                                   a_->run({otherSave});
                                   // Taken before typing, as this is what the field must return to
                                   // after the reload: for the advances to companies, OUTRA OBS
                                   // gives way to VALE.
                                   const QString loaded = text(form, typedIn);
                                   type(form, typedIn, typed);
                                   dialogs_->answers << Button::Yes;
                                   click(form, "Btconfirma");
                                   QCOMPARE(dialogs_->texts(), QStringList{kChanged});
                                   QVERIFY(form->isVisible());
                                   QCOMPARE(rows(stored), QStringList{before});
                                   QCOMPARE(text(form, shownIn), shown);
                                   // What was typed gave way to what is stored.
                                   QCOMPARE(text(form, typedIn),
                                            typedIn == shownIn ? shown : loaded);

                                   // The reload dropped the typed value, so it is entered again,
                                   // now on top of the other station's change.
                                   type(form, typedIn, typed);
                                   click(form, "Btconfirma");
                                   QVERIFY(!form->isVisible());
                                 }));
    // Still a single message, so the second save raised none.
    QCOMPARE(dialogs_->texts(), QStringList{kChanged});
    QCOMPARE(rows(stored), QStringList{after});
  }

  // Another station saving in the moment between the check of the row and the update still
  // stops it: the update is bound to the record version that was checked.
  void saveBetweenCheckAndUpdate() {
    // Built on station 2's own database object, so its update runs in a different attachment from
    // the one station 1 commits through.
    RacingCategories module(b_->app->clientes()->workingDatabase());
    // Station 1 can commit here because station 2 has not yet sent its update and so holds no lock
    // on the row.
    module.meanwhile = [this] { a_->run({"update categorias set nome = 'CATEGORIA UM'"}); };
    try {
      // The last argument is the row as it was first loaded. CATEGORIA still matches the stored
      // name when the check runs, so the check passes; the name turns into CATEGORIA UM only
      // during binding, and the refusal has to come from the update itself.
      module.alterIfUnchanged(false, true, {{"nome", "CATEGORIA DOIS"}}, 1,
                              {{"cod_categoria", 1}, {"nome", "CATEGORIA"}});
      // Reached only if no exception was thrown, that is, if the update went through over station
      // 1's name.
      QFAIL("the update was written");
    } catch (const db::RowChanged& change) {
      // An update that finds no matching row could also mean a deletion; the exception must tell
      // the two apart and carry the row as it is stored now.
      QVERIFY(!change.deleted());
      QCOMPARE(change.current().value("nome").toString(), QString("CATEGORIA UM"));
    }
    QCOMPARE(rows("select nome from categorias"), QStringList{"CATEGORIA UM"});
  }

  // A record another station deleted is not written again: the user is told and the form
  // keeps what was typed.
  void deletedByTheOtherStation_data() {
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("deletion");
    QTest::addColumn<QString>("typedIn");
    QTest::addColumn<QString>("count");
    QTest::newRow("client") << "FrClientes"
                            << "delete from clientes"
                            << "EdFax"
                            << "select count(*) from clientes";
    QTest::newRow("order") << "FrPedidos"
                           << "delete from pedidos"
                           << "EdOrdem"
                           << "select count(*) from pedidos";
  }
  // Same course as the changed-record test, but the row is gone, so there is nothing to load and
  // the form can only stay as it is.
  void deletedByTheOtherStation() {
    QFETCH(QString, slot);
    QFETCH(QString, deletion);
    QFETCH(QString, typedIn);
    QFETCH(QString, count);
    auto panel = b_->panel(slot);
    QVERIFY(whileModal<EditForm>([&] { click(panel.get(), "BtAlterar"); },
                                 [&](EditForm* form) {
                                   // The deletion is committed while the form is open, so the form
                                   // still holds a record that no longer exists.
                                   a_->run({deletion});
                                   type(form, typedIn, "123");
                                   click(form, "Btconfirma");
                                   QCOMPARE(dialogs_->texts(), QStringList{kDeleted});
                                   // With only Ok to press, the user can't ask for a reload, which
                                   // would have no row to read.
                                   QCOMPARE(dialogs_->shown.value(0).buttons,
                                            DialogService::Buttons::Ok);
                                   QVERIFY(form->isVisible());
                                   QCOMPARE(text(form, typedIn), QString("123"));
                                 }));
    // Zero rows shows that the refused save did not put the record back as a new one.
    QCOMPARE(rows(count), QStringList{"0"});
  }
};

// Supplies main with the application object that the forms need. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstSavesServer)
#include "tst_saves_server.moc"
