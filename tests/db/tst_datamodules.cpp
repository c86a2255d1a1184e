// The generic data-module operations, on a few members of the pattern and a real database.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "db/DbError.h"
#include "db/Query.h"
#include "db/WriteScope.h"
#include "orders/TDmItems_Pedidos.h"
#include "orders/TDmPedidos.h"
#include "registers/TDmCategorias.h"
#include "registers/TDmClientes.h"
#include "registers/TDmProdutos.h"
#include "registers/TDmRepresentadas_Clientes.h"
#include "reports/PurchaseHistory.h"
#include "support/TestDatabase.h"

// Drives the data modules against a real database that is made anew for each test case. A case
// typically writes through a module or with plain SQL, opens or refreshes a list, then compares
// the list, the chosen row and a direct count. Two of the database's transactions matter
// throughout: direct reads go through Trans and direct writes through Trans_Up, so a count shows
// another transaction's work only once that has been committed. The cases share no rows, and each
// stores what it needs before it looks.
class TstDataModules : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Built by init and destroyed by cleanup around every case and every data row, so no list,
  // selection or filter carries over.
  std::unique_ptr<TDmClientes> clientes_;
  // The same database object that clientes_ is constructed with, kept as a plain pointer so that
  // the cases can reach its transactions and build other modules on it. Nothing here deletes it,
  // and it is to be used only between init and cleanup.
  db::WorkingDatabase* wdb_ = nullptr;

  // First column of the first row, read in Trans. A null becomes 0, so a max() over an empty table
  // cannot be told from a stored 0.
  int scalar(const QString& sql) {
    db::Query q(wdb_->Trans, {sql});
    q.open();
    return q.value(0, 0).toInt();
  }
  // Commits at once, because scalar and the modules' lists read in other transactions and would
  // not see the row otherwise.
  void exec(const QString& sql) {
    db::Query q(wdb_->Trans_Up, {sql});
    q.execute();
    wdb_->Trans_Up.commit();
  }

 private slots:
  void init() {
    const QString path = testsupport::freshDatabase(dir_.path());
    wdb_ = new db::WorkingDatabase;
    // The lambda captures the path by value, so it stays valid even if it is called after init has
    // returned.
    clientes_ = std::make_unique<TDmClientes>(wdb_, [path] {
      return QStringList{path, "micro=1", "/"};
    });
  }
  // Qt Test calls this after a failed case too, so a failure does not leave the module open for
  // the next one.
  void cleanup() { clientes_.reset(); }

  // Each row stores one name and looks for another. The wildcard rows pick a probe that a LIKE
  // would match: with A_B as the pattern, AXB would count as a duplicate, while equality says no.
  void filterAndCheckTakeQuotesAndWildcardsLiterally_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("apostrophe") << "D'ÁVILA"
                                << "D'ÁVILA" << true;
    QTest::newRow("percent is no wildcard") << "50% OFF"
                                            << "50X OFF" << false;
    QTest::newRow("underscore is no wildcard") << "A_B"
                                               << "AXB" << false;
    QTest::newRow("exact, case counts") << "ABC"
                                        << "abc" << false;
    QTest::newRow("quote and semicolon") << "X'; drop table categorias; --"
                                         << "X'; drop table categorias; --" << true;
  }
  void filterAndCheckTakeQuotesAndWildcardsLiterally() {
    QFETCH(QString, stored);
    QFETCH(QString, probe);
    QFETCH(bool, duplicate);
    TDmCategorias dm(*wdb_);
    dm.Insere_Altera_Categoria(false, true, {{"nome", stored}}, 0, false);
    // The key -1 belongs to no stored row, so nothing is exempt from the comparison.
    QCOMPARE(dm.Verifica_Campo_Duplicado("nome", probe, -1), duplicate);
    const QString filter = " where cod_categoria<>-10 and nome = " + db::QuotedStr(probe);
    // The list must agree with the duplicate check although its filter is SQL text: QuotedStr does
    // for the literal what the check does for its value. The call returns the number of rows
    // listed.
    QCOMPARE(dm.Atualiza_Lista_Categorias(filter, "order by nome"), duplicate ? 1 : 0);
    // Still one row: the name holding a drop statement was stored and compared as text, and the
    // table is there to be counted.
    QCOMPARE(scalar("select count(*) from categorias"), 1);
  }

  void checkExcludesTheEditedRow() {
    TDmCategorias dm(*wdb_);
    const int key = dm.Insere_Altera_Categoria(false, true, {{"nome", "TINTAS"}}, 0, false);
    QVERIFY(!dm.Verifica_Campo_Duplicado("nome", "TINTAS", key));
    // With another key exempted, the same stored name counts again, so the exemption goes by key
    // and not by name.
    QVERIFY(dm.Verifica_Campo_Duplicado("nome", "TINTAS", key + 1));
  }

  // Two different rules on refresh: a row that still exists is found again wherever it sorts, and
  // a deleted one gives way to the row that moved into its place.
  void listKeepsSelectionAfterAlterAndPositionAfterDelete() {
    TDmCategorias dm(*wdb_);
    QList<int> keys;
    for (const char* n : {"A", "B", "C", "D"})
      keys << dm.Insere_Altera_Categoria(false, true, {{"nome", n}}, 0, false);
    const QString all = " where cod_categoria<>-10";
    QCOMPARE(dm.Atualiza_Lista_Categorias(all, "order by nome"), 4);
    dm.chooseListRow(1);  // B
    // Renaming B to Z makes the order A, C, D, Z, so the chosen record moves from row 1 to row 3.
    dm.Insere_Altera_Categoria(false, true, {{"nome", "Z"}}, keys[1], true);
    dm.Atualiza_Lista_Categorias(all, "order by nome");
    QCOMPARE(dm.currentRow().value("nome").toString(), QString("Z"));  // followed to its new place
    QCOMPARE(dm.currentListRow(), 3);

    dm.chooseListRow(1);  // C
    // Deleting C from A, C, D, Z leaves A, D, Z. Row 1 stays chosen and now holds D.
    dm.Deleta_Categoria(false, true, keys[2]);
    QCOMPARE(dm.Atualiza_Lista_Categorias(all, "order by nome"), 3);
    QCOMPARE(dm.currentListRow(), 1);
    QCOMPARE(dm.currentRow().value("nome").toString(), QString("D"));
  }

  void getMaxAndReturnedKeys() {
    TDmCategorias dm(*wdb_);
    // An empty table gives 0 and not an error.
    QCOMPARE(dm.Get_Max(), 0);
    const int a = dm.Insere_Altera_Categoria(false, true, {{"nome", "A"}}, 0, false);
    const int b = dm.Insere_Altera_Categoria(false, true, {{"nome", "B"}}, 0, false);
    QVERIFY(b > a);
    QCOMPARE(dm.Get_Max(), b);
    // An alteration returns the key it was given, so a caller can use the result the same way
    // after an insert or an edit.
    QCOMPARE(dm.Insere_Altera_Categoria(false, true, {{"nome", "A2"}}, a, true), a);
  }

  void panelRefreshOnlyWhenAskedAndLookupsAfterCommit() {
    TDmCategorias dm(*wdb_);
    QSignalSpy spy(&dm, &db::DataModule::panelRefreshRequested);
    dm.Abre_Categorias();
    // Filled while the table is empty, so the row counted after the insert can only come from the
    // write itself refreshing the lookup.
    dm.lookup().fill();
    QCOMPARE(dm.lookup().rowCount(), 0);
    dm.Insere_Altera_Categoria(false, true, {{"nome", "A"}}, 0, false);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(dm.lookup().rowCount(), 1);
    QCOMPARE(dm.lookup().textAt(0), QString("A"));
    // Only the first argument differs from the insert before it, and it alone decides whether the
    // signal is sent.
    dm.Insere_Altera_Categoria(true, true, {{"nome", "B"}}, 0, false);
    QCOMPARE(spy.count(), 1);
  }

  // Writes inside a scope stay only when the scope commits: an error, or leaving the scope
  // without committing, leaves none of them, and the transaction goes on working.
  void writeScopeLeavesNoHalfWrite_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("stored");
    QTest::newRow("committed") << "commit" << 2;
    QTest::newRow("database error after one write") << "error" << 0;
    QTest::newRow("left without committing") << "leave" << 0;
  }
  // The scope lives inside the try block, so it is destroyed before the handler or the checks
  // below run. That is what lets one set of checks serve all three endings.
  void writeScopeLeavesNoHalfWrite() {
    QFETCH(QString, ending);
    QFETCH(int, stored);
    bool failed = false;
    try {
      db::WriteScope write(wdb_->Trans_Up);
      db::Query ins(wdb_->Trans_Up, {"insert into categorias (nome) values (:nome)"});
      ins.setParam("nome", QString("PRIMEIRA"));
      ins.execute();
      // The failing statement comes after a successful one on purpose: PRIMEIRA is already
      // written, and the expected count of 0 shows that it was undone too.
      if (ending == "error") {
        // The key of the row just written, again.
        db::Query bad(wdb_->Trans_Up, {"insert into categorias (cod_categoria, nome)",
                                       "select cod_categoria, 'X' from categorias"});
        bad.execute();
      }
      ins.setParam("nome", QString("SEGUNDA"));
      ins.execute();
      // In the "leave" case both inserts succeed and the block simply ends, so 0 rows stored means
      // that success without a commit keeps nothing.
      if (ending == "commit") write.commit();
    } catch (const db::DbError&) {
      failed = true;
    }
    QCOMPARE(failed, ending == "error");
    // Checked before the next write, since a transaction left open would carry the half-finished
    // work into whatever commits next.
    QVERIFY(!wdb_->Trans_Up.inTransaction());
    QCOMPARE(scalar("select count(*) from categorias"), stored);
    // The follow-up insert must add exactly one row: 3 in all after the commit, 1 after the other
    // two endings.
    exec("insert into categorias (nome) values ('DEPOIS')");
    QCOMPARE(scalar("select count(*) from categorias"), stored + 1);
  }

  // A module reads one stored row by its key, every column, and nothing for a key no row has.
  void recordReadsOneRow() {
    TDmCategorias dm(*wdb_);
    const int key = dm.Insere_Altera_Categoria(false, true, {{"nome", "FERRAGENS"}}, 0, false);
    const std::optional<db::Values> row = dm.record(key);
    QVERIFY(row);
    QCOMPARE(row->value("nome").toString(), QString("FERRAGENS"));
    // The column is asked for in capitals here and in small letters above: names are matched in
    // any case.
    QCOMPARE(row->value("COD_CATEGORIA").toInt(), key);
    QVERIFY(!dm.record(key + 1));
  }

  void referenceCheck_data() {
    QTest::addColumn<bool>("withOrder");
    QTest::newRow("client named by one order") << true;
    QTest::newRow("client without orders") << false;
  }
  // The duplicate check doubles as a usage check: asked of the orders for a client's code,
  // "duplicate" means that some order names that client.
  void referenceCheck() {
    QFETCH(bool, withOrder);
    TDmPedidos pedidos(*wdb_, {});
    if (withOrder) exec("insert into pedidos (cod_pedido, micro, cod_cliente) values (1, '1', 7)");
    QCOMPARE(pedidos.Verifica_Campo_Duplicado("cod_cliente", "7", -1), withOrder);
  }

  void productCodeIsUniqueWithinItsCompanyOnly() {
    TDmProdutos dm(*wdb_);
    const int p = dm.Insere_Altera_Produto(false, true,
                                           {{"codigo", "X-1"}, {"cod_representada", 1}}, 0, false);
    QVERIFY(dm.Verifica_Campo_Duplicado("codigo", "X-1", -1, 1));
    QVERIFY(!dm.Verifica_Campo_Duplicado("codigo", "X-1", -1, 2));
    QVERIFY(!dm.Verifica_Campo_Duplicado("codigo", "X-1", p, 1));
    // kNoScope drops the company condition, so the code is found whichever company owns it.
    QVERIFY(dm.Verifica_Campo_Duplicado("codigo", "X-1", -1, db::kNoScope));
    TDmItems_Pedidos items(*wdb_);
    // No order item has been stored, so the product counts as unused even though it exists.
    QVERIFY(!items.Verifica_Campo_Duplicado("cod_produto", QString::number(p), -1));
  }

  // The boundary lies between the first and second of January 1900: the first is stored as null,
  // the second is kept. Dates and date-times are both accepted.
  void clientKeyAndBirthDate_data() {
    QTest::addColumn<QVariant>("birth");
    QTest::addColumn<bool>("storedNull");
    QTest::newRow("01/01/1900 means no date") << QVariant(QDate(1900, 1, 1)) << true;
    QTest::newRow("before 1900") << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << true;
    QTest::newRow("no date") << QVariant() << true;
    QTest::newRow("02/01/1900 is kept") << QVariant(QDate(1900, 1, 2)) << false;
  }
  void clientKeyAndBirthDate() {
    QFETCH(QVariant, birth);
    QFETCH(bool, storedNull);
    exec("insert into vendedores (nome) values ('V')");
    const int seller = scalar("select max(cod_vendedor) from vendedores");
    // Unlike the categories, where 0 asks for a new key, the client is inserted under the code the
    // caller passes, and 500 comes back unchanged.
    const int key = clientes_->Insere_Altera_Cliente(
        false, true, {{"nome", "LOJA"}, {"cod_vendedor", seller}, {"data_nascimento", birth}}, 500,
        false);
    QCOMPARE(key, 500);
    QCOMPARE(clientes_->Atualiza_Lista_Clientes("", "order by 1"), 1);
    const db::Values row = clientes_->currentRow();
    QCOMPARE(row.value("data_nascimento").isNull(), storedNull);
    // The calculated text column follows the stored null, giving an empty string and not a
    // formatted 1900 date.
    QCOMPARE(row.value("Data_nasc").toString(), storedNull ? QString() : QString("02/01/1900"));
    QCOMPARE(row.value("vendedor").toString(), QString("V"));
    QVERIFY(clientes_->Verifica_Campo_Duplicado("cod_cliente", "500", -1));
  }

  // What a list hands up in place of its cursor: the chosen row and every row, by name in any
  // case, with the calculated columns, accents and nulls as stored; reading every row leaves
  // the chosen one where it was. An empty list hands up nothing.
  void listHandsUpRowsNotItsCursor() {
    exec("insert into vendedores (nome) values ('V')");
    const int seller = scalar("select max(cod_vendedor) from vendedores");
    clientes_->Insere_Altera_Cliente(false, true,
                                     {{"nome", QString("JOÃO D'ÁVILA")},
                                      {"fantasia", QString("LOJA DO JOÃO")},
                                      {"cod_vendedor", seller},
                                      {"data_nascimento", QDate(1980, 5, 2)}},
                                     7, false);
    clientes_->Insere_Altera_Cliente(
        false, true, {{"nome", QString("ÂNGELA")}, {"cod_vendedor", seller}}, 9, false);
    QCOMPARE(clientes_->Atualiza_Lista_Clientes("", "order by 1"), 2);
    // Sorted by the first column the codes are 7 and 9, so row 1 is client 9.
    clientes_->chooseListRow(1);  // as the grid chooses a row
    QVERIFY(!clientes_->listEmpty());
    QCOMPARE(clientes_->currentKey(), 9);
    QCOMPARE(clientes_->currentRow().value("NOME").toString(), QString("ÂNGELA"));
    QVERIFY(clientes_->currentRow().value("fantasia").isNull());

    const db::RowSet rows = clientes_->listedRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.value(0, "NOME").toString(), QString("JOÃO D'ÁVILA"));
    QCOMPARE(rows.value(0, "fantasia").toString(), QString("LOJA DO JOÃO"));
    QCOMPARE(rows.value(0, "Data_nasc").toString(), QString("02/05/1980"));
    QCOMPARE(rows.value(0, "vendedor").toString(), QString("V"));
    QCOMPARE(rows.value(1, "nome").toString(), QString("ÂNGELA"));
    QVERIFY(rows.value(1, "fantasia").isNull());
    QVERIFY(rows.value(1, "data_nascimento").isNull());
    QCOMPARE(rows.value(1, "Data_nasc").toString(), QString());
    // An unknown column and a row past the end both give null, so a null alone does not prove that
    // the column exists.
    QVERIFY(rows.value(0, "sem_coluna").isNull());
    QVERIFY(rows.value(2, "nome").isNull());
    QCOMPARE(clientes_->currentKey(), 9);

    // Reordered, the list keeps its filter.
    QCOMPARE(clientes_->Atualiza_Lista_Clientes(" and c.cod_cliente <> 8", "order by 1"), 2);
    clientes_->orderListBy("order by c.nome desc");
    QCOMPARE(clientes_->listFilter().text, QString(" and c.cod_cliente <> 8"));
    // By code JOÃO would come first, so ÂNGELA at row 0 shows that the new order was applied. She
    // leads a descending list because Â sorts after J here.
    QCOMPARE(clientes_->listedRows().value(0, "nome").toString(), QString("ÂNGELA"));

    QCOMPARE(clientes_->Atualiza_Lista_Clientes(" and 1 = 0", "order by 1"), 0);
    QVERIFY(clientes_->listEmpty());
    QCOMPARE(clientes_->currentKey(), -1);
    QVERIFY(clientes_->currentRow().isEmpty());
    QVERIFY(clientes_->listedRows().isEmpty());
  }

  // A report reads the list on row by row while the grid's choice stays; reading past the
  // end, choosing past it or reading a list never opened gives nothing and moves nothing.
  void listReadOnWithoutMovingTheChoice() {
    TDmCategorias dm(*wdb_);
    QVERIFY(!dm.readListTo(0));
    QVERIFY(dm.listValue(0, "nome").isNull());
    QCOMPARE(dm.currentListRow(), -1);
    // Makes CAT 1001 to CAT 1200. Starting from 1000 keeps every number at four digits, so sorting
    // by text is also sorting by number, and row r holds 1001 + r: row 150 is CAT 1151.
    exec(
        "insert into categorias (nome) with recursive n (i) as (select 1 from rdb$database "
        "union all select i + 1 from n where i < 200) select 'CAT ' || cast(1000 + i as integer) "
        "from n");
    QCOMPARE(dm.Atualiza_Lista_Categorias(" where cod_categoria<>-10", "order by nome"), 200);
    dm.chooseListRow(1);
    QVERIFY(dm.readListTo(150));
    QCOMPARE(dm.listValue(150, "NOME").toString(), QString("CAT 1151"));
    QVERIFY(dm.readListTo(199));
    QVERIFY(!dm.readListTo(200));
    QVERIFY(!dm.readListTo(-1));
    QVERIFY(dm.listValue(200, "nome").isNull());
    QCOMPARE(dm.currentListRow(), 1);
    QCOMPARE(dm.currentRow().value("nome").toString(), QString("CAT 1002"));
    // 200 is one past the last row, so the choice stays at row 1; 199 is the last row that can be
    // chosen.
    dm.chooseListRow(200);
    QCOMPARE(dm.currentListRow(), 1);
    dm.chooseListRow(199);
    QCOMPARE(dm.currentRow().value("nome").toString(), QString("CAT 1200"));
  }

  // The client a purchase history heads, read back whole: accents as stored, a client with no
  // seller has a null seller name, an unknown code no record.
  void historyClientRecord() {
    exec("insert into vendedores (nome) values ('ZÉ VENDAS')");
    const int seller = scalar("select max(cod_vendedor) from vendedores");
    exec(QString("insert into clientes (cod_cliente, nome, cidade, cod_vendedor) values "
                 "(3, 'JOSÉ DA CONCEIÇÃO', 'SÃO LEOPOLDO', %1)")
             .arg(seller));
    exec("insert into clientes (cod_cliente, nome) values (4, 'SEM VENDEDOR')");
    PurchaseHistory history(wdb_->Trans);
    const std::optional<db::Values> withSeller = history.client(3);
    QVERIFY(withSeller);
    QCOMPARE(withSeller->value("nome").toString(), QString("JOSÉ DA CONCEIÇÃO"));
    QCOMPARE(withSeller->value("CIDADE").toString(), QString("SÃO LEOPOLDO"));
    QCOMPARE(withSeller->value("vendedor").toString(), QString("ZÉ VENDAS"));
    QVERIFY(withSeller->value("fantasia").isNull());
    const std::optional<db::Values> without = history.client(4);
    QVERIFY(without);
    // Separates a seller column that is present but null from one that is absent, which reading
    // the value alone might not show.
    QVERIFY(without->contains("vendedor"));
    QVERIFY(without->value("vendedor").isNull());
    QVERIFY(!history.client(5));
  }

  void clientCodesPerCompanyCommitOrDropTogether() {
    TDmRepresentadas_Clientes dm(*wdb_);
    exec("insert into representadas (nome) values ('R')");
    const int company = scalar("select max(cod_representada) from representadas");
    // The second argument is false, so the write stays uncommitted in the module's own
    // transaction. The client code -1 stands in until the client has its real number.
    dm.Insere_Altera_Representada_Cliente(
        false, false,
        {{"cod_representada", company}, {"cod_cliente", -1}, {"cod_cliente_representada", 77}}, 0);
    QCOMPARE(dm.Atualiza_Lista_Representadas_Clientes(-1), 1);  // seen by its own transaction
    QCOMPARE(scalar("select count(*) from representadas_clientes"), 0);  // not by others
    // Moves the pending row from -1 to 900 inside the same transaction, so the commit that follows
    // publishes it under the final code only.
    dm.Troca_Cod_Cliente(false, -1, 900);
    wdb_->Trans_Representadas_Clientes.commit();
    QCOMPARE(scalar("select count(*) from representadas_clientes where cod_cliente = 900"), 1);

    dm.Insere_Altera_Representada_Cliente(
        false, false,
        {{"cod_representada", company}, {"cod_cliente", 900}, {"cod_cliente_representada", 78}}, 0);
    wdb_->Trans_Representadas_Clientes.rollback();
    // The one row left is the code 77 committed earlier; 78 went with the rollback.
    QCOMPARE(dm.Atualiza_Lista_Representadas_Clientes(900), 1);
  }

  void orderListReselectsByCode() {
    exec("insert into clientes (cod_cliente, nome) values (1, 'C')");
    exec("insert into representadas (nome) values ('R')");
    for (int code : {10, 11, 12})
      exec(QString("insert into pedidos (cod_pedido, micro, cod_cliente, cod_representada) "
                   "values (%1, '1', 1, 1)")
               .arg(code));
    TDmPedidos dm(*wdb_, {});
    QCOMPARE(dm.Atualiza_Lista_Pedidos("", "order by p.cod_pedido"), 3);
    // Row 2 in ascending order is order 12. Reversing the order puts it at row 0, so keeping the
    // position would have chosen order 10 instead.
    dm.chooseListRow(2);
    QCOMPARE(dm.Atualiza_Lista_Pedidos("", "order by p.cod_pedido desc"), 3);
    QCOMPARE(dm.currentKey(), 12);
    QCOMPARE(dm.currentListRow(), 0);
    QCOMPARE(dm.currentRow().value("Cliente").toString(), QString("C"));
  }
};

// Starts a QCoreApplication, so the cases run without a display; one that created a widget would
// need the main of the GUI tests.
QTEST_GUILESS_MAIN(TstDataModules)
#include "tst_datamodules.moc"
