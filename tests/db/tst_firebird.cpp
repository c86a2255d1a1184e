// The Firebird layer and the schema, on a real embedded database.
#include <QTemporaryDir>
#include <QTest>

#include "db/DbError.h"
#include "db/Query.h"
#include "db/SchemaUpgrade.h"
#include "db/WorkingDatabase.h"
#include "support/TestDatabase.h"

using db::DbError;
using db::Query;

// Runs the database layer against a real file: values, parameters, cursors, errors, reconnecting
// and the schema upgrade. The tests share wdb_, which init replaces before a test or data row runs
// and cleanup drops after it, so no rows carry over. Writes mostly go through exec, which commits
// on Trans_Up, and checks read back through scalar on Trans, a separate transaction that relies on
// that commit. Tests about the cursor itself build their own Query, and those about connecting
// build their own Database.
class TstFirebird : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  std::unique_ptr<db::WorkingDatabase> wdb_;

  // Parameters are keyed by name without the colon. When execute throws, the commit is skipped and
  // the error goes on to the test, which decides what to do with Trans_Up.
  void exec(const QString& sql, const QVariantMap& params = {}) {
    Query q(wdb_->Trans_Up, {sql});
    for (auto it = params.cbegin(); it != params.cend(); ++it) q.setParam(it.key(), it.value());
    q.execute();
    wdb_->Trans_Up.commit();
  }
  // Returns the first column of the first row, so it suits selects that yield one value. The query
  // is local and ends with the call.
  QVariant scalar(const QString& sql) {
    Query q(wdb_->Trans, {sql});
    q.open();
    return q.value(0, 0);
  }

 private slots:
  // Qt Test calls this before every data row too, not just once per function. Only the name is set
  // here: the first query opens the connection.
  void init() {
    wdb_ = std::make_unique<db::WorkingDatabase>();
    wdb_->Db.setDatabaseName(testsupport::freshDatabase(dir_.path()));
  }
  void cleanup() { wdb_.reset(); }

  void valuesRoundTrip_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("accented text") << "nome" << QVariant(QString::fromUtf8("JOÃO D'ÁVILA ÇÃ"));
    // Ten characters but eleven bytes in UTF-8, because Á takes two, so a limit counted in the
    // wrong unit would show here.
    QTest::newRow("status EM ANÁLISE fits")
        << "status" << QVariant(QString::fromUtf8("EM ANÁLISE"));
    QTest::newRow("char(1)") << "tipo" << QVariant(QString("V"));
    QTest::newRow("integer") << "cod_vendedor" << QVariant(-1);
    // The 120 milliseconds matter: the comparison is exact, so losing the fraction of a second
    // fails the row.
    QTest::newRow("date keeps its time")
        << "data_nascimento" << QVariant(QDateTime(QDate(1975, 3, 15), QTime(14, 35, 27, 120)));
    // 17 characters repeated 5000 times make 85,000, too long for a varchar, so the text has to
    // travel as a blob.
    QTest::newRow("long text blob")
        << "obs" << QVariant(QString::fromUtf8("linha 1\nlinha 2 ç").repeated(5000));
    QTest::newRow("null") << "fantasia" << QVariant();
  }
  void valuesRoundTrip() {
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    // A column name cannot be a parameter, so it is joined into the text; the value itself is
    // bound as :v.
    exec("insert into clientes (cod_cliente, " + column + ") values (1, :v)", {{"v", value}});
    const QVariant back = scalar("select " + column + " from clientes where cod_cliente = 1");
    // Nullness is compared first, and the value only when there is one, so the null row passes on
    // nullness alone.
    QCOMPARE(back.isNull(), value.isNull());
    if (!value.isNull()) QCOMPARE(back, value);
  }

  // The value has ten significant digits: single precision would lose the last ones and rounding
  // to cents would give 1234567.89.
  void doubleIsNotRounded() {
    exec("insert into produtos (preco) values (:p)", {{"p", 1234567.891}});
    QCOMPARE(scalar("select preco from produtos").toDouble(), 1234567.891);
  }

  // The text names the parameter as :nome and :NOME and the test sets it once as Nome, so all
  // three spellings must be one parameter. The ':x' inside quotes must stay text, and the colon in
  // the value A:B must pass through untouched.
  void namedParametersIgnoreLiteralsAndRepeat() {
    exec("insert into categorias (nome) values (:nome)", {{"nome", "A:B"}});
    Query q(wdb_->Trans, {"select count(*) from categorias", "where nome = :nome or nome = ':x'",
                          "or nome = :NOME"});
    q.setParam("Nome", "A:B");
    q.open();
    QCOMPARE(q.value(0, 0).toInt(), 1);
  }

  // Swapping a filter line prepares the new text and binds its own parameters by name, not
  // those of the text prepared before it.
  void lineEditsBindTheirOwnParameters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("other parameters, other order")
        << "where nome = :c or nome = :b" << QStringList{"B", "C"};
    // One name fills two places: equal to B or greater than B gives B and C.
    QTest::newRow("one parameter twice") << "where nome = :b or nome > :b" << QStringList{"B", "C"};
    // An empty line leaves a select without a where clause, so all three rows come back although
    // a, b and c still hold values.
    QTest::newRow("no filter") << "" << QStringList{"A", "B", "C"};
  }
  void lineEditsBindTheirOwnParameters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, names);
    for (const char* nome : {"A", "B", "C"})
      exec("insert into categorias (nome) values (:n)", {{"n", nome}});
    Query q(wdb_->Trans, {"select nome from categorias", "where nome = :a", "order by nome"});
    q.setParam("a", "A");
    // The first text does not mention b or c. Their values have to be kept until setLine brings in
    // a filter that uses them.
    q.setParam("b", "B");
    q.setParam("c", "C");
    q.open();
    QCOMPARE(q.rowCount(), 1);
    // Lines count from 1, so 2 is the where line and the order by after it stays. The query is
    // still open here and is simply opened again.
    q.setLine(2, filter);
    q.open();
    // rowCount covers only the rows fetched so far, so the loop needs them all fetched first.
    q.fetchAll();
    QStringList read;
    for (int row = 0; row < q.rowCount(); ++row) read << q.value(row, "nome").toString();
    QCOMPARE(read, names);
  }

  // Columns of the same name are told apart by a number, and a computed column follows them.
  void columnsByName() {
    exec("insert into categorias (nome) values ('A')");
    Query q(wdb_->Trans, {"select c.nome, d.nome, c.nome from categorias c",
                          "join categorias d on d.cod_categoria = c.cod_categoria"});
    // The function gets the query and a row number and may read other columns by their numbered
    // names: A in nome1 becomes AA.
    q.addCalculatedColumn("dobro", [](const Query& query, int row) {
      return query.value(row, "nome1").toString().repeated(2);
    });
    q.open();
    QCOMPARE(q.columnCount(), 4);
    const QStringList expected{"NOME", "NOME1", "NOME2", "DOBRO"};
    for (int col = 0; col < expected.size(); ++col) {
      QCOMPARE(q.columnName(col), expected[col]);
      // The names are stored in upper case but looked up here in lower case, so the lookup has to
      // ignore case.
      QCOMPARE(q.columnIndex(expected[col].toLower()), col);
    }
    QCOMPARE(q.asString("Dobro"), QString("AA"));
  }

  // The key is the pair of cod_pedido and micro: 125 may exist under '1' and under '2', but not
  // twice under '1'.
  void sameOrderCodeOnTwoStations() {
    exec("insert into pedidos (cod_pedido, micro) values (125, '1')");
    exec("insert into pedidos (cod_pedido, micro) values (125, '2')");
    QCOMPARE(scalar("select count(*) from pedidos where cod_pedido = 125").toInt(), 2);
    try {
      exec("insert into pedidos (cod_pedido, micro) values (125, '1')");
      QFAIL("a second order (125, '1') was stored");
    } catch (const DbError& e) {
      QCOMPARE(e.kind(), DbError::Kind::DuplicateKey);
    }
    wdb_->Trans_Up.commit();  // the failed statement left nothing to commit
    QCOMPARE(scalar("select count(*) from pedidos").toInt(), 2);
  }

  // Here cod_pedido must be unique by itself, unlike in pedidos, where micro is part of the key.
  void temporaryOrderCodeIsUnique() {
    exec("insert into temporario_pedidos (cod_pedido) values (-5)");
    QVERIFY_THROWS_EXCEPTION(DbError,
                             exec("insert into temporario_pedidos (cod_pedido) values (-5)"));
  }

  // 71 characters is one past the limit of 70, the smallest text that must be refused.
  void tooLongTextIsRefusedAndNothingChanges() {
    exec("insert into categorias (nome) values ('A')");
    try {
      exec("update categorias set nome = :n", {{"n", QString(71, 'X')}});
      QFAIL("a 71-character name was stored");
    } catch (const DbError& e) {
      // Refused before the database is asked, naming the parameter's column.
      QCOMPARE(e.kind(), DbError::Kind::InvalidValue);
      QCOMPARE(e.text(), QString::fromUtf8("O campo \"n\" aceita no máximo 70 caracteres; o texto "
                                           "informado tem 71. Encurte-o e tente novamente."));
    }
    QCOMPARE(scalar("select nome from categorias").toString(), QString("A"));
  }

  // The returned key is read straight after execute, with no open. The keys are 1, 2 and 3 because
  // the database is new, and the three inserts share one transaction that is not committed here.
  void insertReturnsTheKeyOfItsRow() {
    for (int i = 1; i <= 3; ++i) {
      Query q(wdb_->Trans_Up,
              {"insert into categorias (nome) values (:n) returning cod_categoria"});
      q.setParam("n", QString("C%1").arg(i));
      q.execute();
      QCOMPARE(q.value(0, 0).toInt(), i);
    }
  }

  void initialRows() {
    QCOMPARE(scalar("select count(*) from opcoes").toInt(), 1);
    QCOMPARE(scalar("select multiplicar_embalagem from opcoes").toString(), QString("N"));
    QCOMPARE(scalar("select cod_pedido from opcoes").toInt(), 0);
    QVERIFY(scalar("select count(*) from etiquetas where cod between 1 and 48").toInt() >= 48);
    QCOMPARE(scalar("select count(*) from opcoes_agenda").toInt(), 7);
    // The accented literal must match the stored text, so a character set mix-up on either side
    // would count 0.
    QCOMPARE(
        scalar(QString::fromUtf8("select count(*) from opcoes_agenda where dia = 'TERÇA-FEIRA'"))
            .toInt(),
        1);
  }

  void generatorsAreDialectOneIntegers() {
    // 32-bit: a generator set near the limit still gives a positive key once.
    exec("set generator gen_categorias to 2147483646");
    // The insert gives no code, so the database draws it: 2147483646 plus one is 2147483647, the
    // largest signed 32-bit integer.
    exec("insert into categorias (nome) values ('ULTIMA')");
    QCOMPARE(scalar("select max(cod_categoria) from categorias").toInt(), 2147483647);
  }

  // The numbers are padded to three digits so that name order equals insertion order and N250 is
  // the 251st row. Opening must not read all 300 rows, and locate has to find a row whether or not
  // it was fetched yet. A value that is absent gives false, not an error.
  void cursorsFetchOnDemandAndLocate() {
    for (int i = 0; i < 300; ++i)
      exec("insert into categorias (nome) values (:n)",
           {{"n", QString("N%1").arg(i, 3, 10, QChar('0'))}});
    Query q(wdb_->Trans, {"select * from categorias order by nome"});
    q.open();
    QVERIFY(q.rowCount() < 300);
    QVERIFY(q.locate("nome", "N250"));
    QCOMPARE(q.asString("NOME"), QString("N250"));
    q.fetchAll();
    QCOMPARE(q.rowCount(), 300);
    QVERIFY(!q.locate("nome", "ausente"));
  }

  // A report reading rows one at a time: the row fetched on opening comes first, every row
  // once, nulls read 0 as numbers, and a repeated date reads the same day each time.
  void rowsReadOneAtATime() {
    exec("insert into vales (cod_representada, data, valor) values (1, '2024-03-05', 10.5)");
    exec("insert into vales (cod_representada, data, valor) values (2, '2024-03-05', null)");
    exec("insert into vales (cod_representada, data, valor) values (3, '2024-03-06', 7)");
    Query q(wdb_->Trans,
            {"select cod_representada, data, valor from vales order by cod_representada"});
    q.open();
    // Opening has already fetched one row. forEachRow must hand that row out too, or the list
    // below would start at 2.
    QCOMPARE(q.rowCount(), 1);
    QStringList read;
    q.forEachRow([&] {
      read << QString("%1 %2 %3")
                  .arg(q.fetched(0).toInt())
                  .arg(q.fetched(1).toDateTime().toString("dd/MM/yyyy hh:mm"))
                  .arg(q.fetchedDouble(2));
    });
    QCOMPARE(read, (QStringList{"1 05/03/2024 00:00 10.5", "2 05/03/2024 00:00 0",
                                "3 06/03/2024 00:00 7"}));
    QVERIFY(q.atEnd());
    // Opened again, the same rows come again.
    q.open();
    int again = 0;
    q.forEachRow([&] { ++again; });
    QCOMPARE(again, 3);
  }
  // Kept rows read back as the engine sent them, every type, across more rows than one text
  // pool offset of 16 bits reaches; a row read as it comes (a report's way) reads the same.
  void keptRowsReadAsTheyCame() {
    // The recursion yields n from 1 to 600, one column per type. An empty string and a null stand
    // side by side because they must stay distinct.
    const QString sql =
        "with recursive r(n) as (select cast(1 as integer) from rdb$database union all "
        "select cast(n + 1 as integer) from r where n < 600) "
        "select n, rpad('T' || n, 200, '.') as t, cast('' as varchar(5)) as vazio, "
        "cast(null as varchar(5)) as nulo, cast(n as char(8)) as c, "
        "cast(n as smallint) as pequeno, cast(n / 10.0 as numeric(4, 1)) as decimo, "
        "cast(n * 1.25 as numeric(15, 2)) as s, dateadd(n day to cast('2024-01-01' as date)) "
        "as d, cast('2024-02-29 10:20:30.4' as timestamp) as ts, (mod(n, 2) = 0) as par, "
        "cast('texto ' || n as blob sub_type text) as obs, "
        "cast(n / 3.0 as double precision) as q from r";
    // The order must follow the select list. For n = 3 it gives 0.3, 3.75, 4 January 2024 at
    // midnight, false and 1.0. The char(8) column is expected without its trailing blanks.
    const auto expected = [](int n) {
      return QVariantList{n,
                          QString("T%1").arg(n).leftJustified(200, '.'),
                          QString(""),
                          QVariant(),
                          QString::number(n),
                          n,
                          n / 10.0,
                          n * 1.25,
                          QDate(2024, 1, 1).addDays(n).startOfDay(),
                          QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30, 400)),
                          n % 2 == 0,
                          QString("texto %1").arg(n),
                          n / 3.0};
    };
    Query q(wdb_->Trans, {sql});
    q.open();
    q.fetchAll();
    QCOMPARE(q.rowCount(), 600);
    // Row 327 is the 328th: counting the 200-character column alone, its text runs from 65,400 to
    // 65,600 and so crosses 65,536. The others are the first two rows and the last.
    for (const int row : {0, 1, 327, 599}) {
      const QVariantList want = expected(row + 1);
      for (int col = 0; col < want.size(); ++col) {
        const QVariant got = q.value(row, col);
        // Types are compared as well, because QVariant treats numbers of different types as equal:
        // an integer 1 would pass for a double 1.0.
        QVERIFY2(got.isNull() == want[col].isNull() && got.typeId() == want[col].typeId() &&
                     (got.isNull() || got == want[col]),
                 qPrintable(QString("row %1, %2: %3 (%4)")
                                .arg(row)
                                .arg(q.columnName(col), got.toString(), got.typeName())));
      }
    }
    q.open();
    int n = 0;
    q.forEachRow([&] {
      ++n;
      const QVariantList want = expected(n);
      for (int col = 0; col < want.size(); ++col)
        if (q.fetched(col) != want[col] || q.fetched(col).isNull() != want[col].isNull())
          QFAIL(qPrintable(QString("read as it came, row %1, column %2").arg(n).arg(col)));
    });
    QCOMPARE(n, 600);
  }

  void connectionErrorsAreTold_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << dir_.filePath("nao_existe.gdb");
    // The host/port:path form goes over the network instead of opening the file directly. The row
    // needs port 3999 to be unused on the machine running the test.
    QTest::newRow("no server on that port") << "127.0.0.1/3999:" + dir_.filePath("base.gdb");
  }
  void connectionErrorsAreTold() {
    QFETCH(QString, name);
    db::Database other;
    other.setDatabaseName(name);
    try {
      other.open();
      QFAIL("an unreachable database opened");
    } catch (const DbError& e) {
      QCOMPARE(e.kind(), DbError::Kind::Connection);
      QVERIFY(!e.text().isEmpty());
    }
    QVERIFY(!other.isConnected());
  }

  void closeAndReopen() {
    exec("insert into categorias (nome) values ('A')");
    Query open(wdb_->Trans, {"select * from categorias"});
    open.open();
    // Closing the database must also close the queries open on it. The scalar call that follows
    // connects again by itself, and the committed row is still there.
    wdb_->Db.close();
    QVERIFY(!wdb_->Db.isConnected());
    QVERIFY(!open.isOpen());
    QCOMPARE(scalar("select count(*) from categorias").toInt(), 1);
    QVERIFY(wdb_->Db.isConnected());
  }

  // A database made before some columns existed gets them at start-up, keeping its rows;
  // a second start finds nothing to add.
  void olderDatabaseUpgraded_data() {
    QTest::addColumn<QStringList>("dropped");
    QTest::newRow("up to date") << QStringList{};
    QTest::newRow("no attachment choice") << QStringList{"opcoes.anexo_pedido"};
    QTest::newRow("no reservation holder")
        << QStringList{"temporario_pedidos.micro", "temporario_pedidos.conexao"};
    QTest::newRow("all three") << QStringList{"temporario_pedidos.micro",
                                              "temporario_pedidos.conexao", "opcoes.anexo_pedido"};
  }
  void olderDatabaseUpgraded() {
    QFETCH(QStringList, dropped);
    // A value other than the initial 0, to show later that the upgrade kept the row.
    exec("update opcoes set cod_pedido = 41");
    for (const QString& column : dropped) {
      const QStringList parts = column.split('.');
      exec("alter table " + parts[0] + " drop " + parts[1]);
    }
    wdb_->Db.close();  // a start-up attaches anew
    // The list is expected empty even when columns had been dropped, so it does not tell which
    // columns were added.
    QCOMPARE(db::schema::upgrade(wdb_->Db), QStringList{});
    // Three means anexo_pedido in opcoes plus micro and conexao in temporario_pedidos. Unquoted
    // names are stored in upper case, and trim removes the padding of the system columns.
    QCOMPARE(scalar("select count(*) from rdb$relation_fields where rdb$relation_name in "
                    "('OPCOES', 'TEMPORARIO_PEDIDOS') and trim(rdb$field_name) in "
                    "('ANEXO_PEDIDO', 'MICRO', 'CONEXAO')")
                 .toInt(),
             3);
    QCOMPARE(scalar("select cod_pedido from opcoes").toInt(), 41);
    // Writing to the column proves it is usable, and the second upgrade must leave PDF in place.
    exec("update opcoes set anexo_pedido = 'PDF'");
    QCOMPARE(db::schema::upgrade(wdb_->Db), QStringList{});
    QCOMPARE(scalar("select anexo_pedido from opcoes").toString(), QStringLiteral("PDF"));
  }

  // The path is set only inside the callback, so the query can connect only if the callback runs
  // first. It runs once per connection: calls is 1 after the first open and 2 once the same query
  // is reopened after close.
  void beforeConnectNamesTheDatabase() {
    db::Database other;
    const QString path = testsupport::freshDatabase(dir_.path(), "outra.gdb");
    int calls = 0;
    other.beforeConnect = [&](db::Database& d) {
      ++calls;
      d.setDatabaseName(path);
    };
    db::Transaction tr(other, db::Transaction::Mode::ReadCommittedRead);
    Query q(tr, {"select count(*) from opcoes"});
    q.open();
    QCOMPARE(q.value(0, 0).toInt(), 1);
    QCOMPARE(calls, 1);
    other.close();
    q.open();
    QCOMPARE(calls, 2);
  }
};

// Uses a core application without a GUI, which is enough because no test here shows a widget.
QTEST_GUILESS_MAIN(TstFirebird)
#include "tst_firebird.moc"
