// Text, numbers and filters the database cannot hold as given: what is stored, what is
// refused, and that a refusal writes nothing.
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include "db/DbError.h"
#include "db/Query.h"
#include "registers/TDmClientes.h"
#include "support/TestDatabase.h"

namespace {

// Feeds awkward values to TDmClientes and db::Query on a database that init() prepares for each
// test row, then compares both the error thrown and the rows left behind. The messages below are
// matched in full, so a change of wording in the program fails here. Calls that may be refused go
// through errorOf(), which turns a throw into a value to compare. The SQL written here inserts
// through Trans_Up and counts through Trans, so an insert has to be committed before a count says
// anything about it.
const QString kNoEuro = QString::fromUtf8(
    "O campo \"nome\" contém o caractere \"€\", que o banco de dados não pode guardar. Troque-o e "
    "tente novamente.");
const QString kNoCjk = QString::fromUtf8(
    "O campo \"nome\" contém o caractere \"日\", que o banco de dados não pode guardar. Troque-o "
    "e tente novamente.");
// The emoji takes two UTF-16 units in a QString, and the message has to show the pair as one
// character, not half of it.
const QString kNoEmoji = QString::fromUtf8(
    "O campo \"fantasia\" contém o caractere \"😀\", que o banco de dados não pode guardar. "
    "Troque-o e tente novamente.");
// A NUL has no visible form, so the message gives its code and asks the user to delete it rather
// than to replace it.
const QString kNoNul = QString::fromUtf8(
    "O campo \"nome\" contém um caractere de controle (código 0), que o banco de dados não pode "
    "guardar. Apague-o e tente novamente.");
// Counts in messages carry the Portuguese thousands separator, a dot: 65536 reads as 65.536.
const QString kNameTooLong65536 = QString::fromUtf8(
    "O campo \"nome\" aceita no máximo 50 caracteres; o texto informado tem 65.536. Encurte-o e "
    "tente novamente.");
const QString kNameTooLong65546 = QString::fromUtf8(
    "O campo \"nome\" aceita no máximo 50 caracteres; o texto informado tem 65.546. Encurte-o e "
    "tente novamente.");
const QString kNameTooLong51 = QString::fromUtf8(
    "O campo \"nome\" aceita no máximo 50 caracteres; o texto informado tem 51. Encurte-o e "
    "tente novamente.");

}  // namespace

class TstHostileValues : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Destroyed by cleanup() after each row, so no connection settings or open transaction pass from
  // one row to the next.
  std::unique_ptr<TDmClientes> clientes_;
  // Created in init() and handed to the TDmClientes; nothing in this class deletes it. It is valid
  // for a test's own queries only while clientes_ lives.
  db::WorkingDatabase* wdb_ = nullptr;

  // Takes the first column of the first row, so the statement must return at least one row. It
  // reads through Trans, not through the write transaction.
  QVariant scalar(const QString& sql) {
    db::Query q(wdb_->Trans, {sql});
    q.open();
    return q.value(0, 0);
  }
  int clientCount() { return scalar("select count(*) from clientes").toInt(); }
  // The error that `f` throws; an empty text when it throws none.
  template <class F>
  static db::DbError errorOf(F&& f) {
    // Only db::DbError is caught; another exception type would escape and not be mistaken for a
    // refusal.
    try {
      f();
    } catch (const db::DbError& e) {
      return e;
    }
    // Kind Other with an empty text stands for success, so a test that expects InvalidValue also
    // fails when nothing was thrown.
    return db::DbError(db::DbError::Kind::Other, QString());
  }

 private slots:
  // QtTest runs this before each data row, not once per function, which is why the tests can count
  // on an empty clients table and reuse the same codes.
  void init() {
    const QString path = testsupport::freshDatabase(dir_.path());
    wdb_ = new db::WorkingDatabase;
    // The configuration lines come from a callback. It captures path by value because it may be
    // called after init() has returned.
    clientes_ = std::make_unique<TDmClientes>(wdb_, [path] {
      return QStringList{path, "micro=1", "/"};
    });
  }
  void cleanup() { clientes_.reset(); }

  // Through a data module's insert: each value is either stored as the plain text given or
  // refused naming its column, with nothing written.
  void valuesThroughADataModule_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");  // null: refused
    QTest::addColumn<QString>("error");

    // Both lengths go past 16 bits: cut to 16 bits, 65536 would become 0 and 65546 would become
    // 10, and each would seem to fit a column of 50. The messages must therefore give the full
    // count.
    const QString a65536(65536, 'A');
    const QString a65546(65546, 'A');
    // The ellipsis becomes three dots, so the stored text is two characters longer than the one
    // given.
    QTest::newRow("typographic punctuation made plain")
        << "nome" << QString::fromUtf8("D’ÁVILA – “X”… — ‘Y’")
        << QString::fromUtf8("D'ÁVILA - \"X\"... - 'Y'") << QString();
    QTest::newRow("no-break and thin spaces made plain")
        << "nome" << QString::fromUtf8("A\u00A0B\u2009C\u202FD") << "A B C D" << QString();
    QTest::newRow("Latin-1 letters kept") << "nome" << QString::fromUtf8("AÇÃO ÑÜß ºª")
                                          << QString::fromUtf8("AÇÃO ÑÜß ºª") << QString();
    QTest::newRow("euro sign") << "nome" << QString::fromUtf8("PREÇO 10 €") << QString() << kNoEuro;
    QTest::newRow("CJK") << "nome" << QString::fromUtf8("日本") << QString() << kNoCjk;
    QTest::newRow("emoji") << "fantasia" << QString::fromUtf8("OK 😀") << QString() << kNoEmoji;
    // Joined from pieces because a QString made from a C string literal would stop at the NUL and
    // hold just "A".
    QTest::newRow("NUL") << "nome" << QString("A") + QChar(0) + "B" << QString() << kNoNul;
    QTest::newRow("tab and line breaks in a memo") << "obs"
                                                   << "linha 1\r\nlinha\t2"
                                                   << "linha 1\r\nlinha\t2" << QString();
    // The column takes 50, so 51 is the shortest length refused.
    QTest::newRow("one more than the column")
        << "nome" << QString(51, 'A') << QString() << kNameTooLong51;
    QTest::newRow("65,536 characters") << "nome" << a65536 << QString() << kNameTooLong65536;
    QTest::newRow("65,546 characters") << "nome" << a65546 << QString() << kNameTooLong65546;
    // The same lengths that nome refuses must come back uncut from obs, which shows that the limit
    // belongs to the column and not to every text.
    QTest::newRow("65,536 characters in a memo, whole") << "obs" << a65536 << a65536 << QString();
    QTest::newRow("65,546 characters in a memo, whole") << "obs" << a65546 << a65546 << QString();
  }
  void valuesThroughADataModule() {
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, stored);
    QFETCH(QString, error);

    // For the nome rows the tested value takes the place of "CLIENTE". For fantasia and obs the
    // valid name stays, so a refusal can only concern the column under test.
    db::Values values{{"nome", "CLIENTE"}, {"cod_vendedor", 1}};
    values.insert(column, value);
    const db::DbError e =
        errorOf([&] { clientes_->Insere_Altera_Cliente(false, true, values, 7, false); });
    // Null, not empty, marks a refusal. A row that expects an empty text to be stored must give ""
    // and not QString(), or it would be checked as a refusal.
    if (stored.isNull()) {
      QCOMPARE(e.kind(), db::DbError::Kind::InvalidValue);
      QCOMPARE(e.text(), error);
      QCOMPARE(e.field(), column);
      QCOMPARE(clientCount(), 0);
      // The write transaction is still usable: the next client goes in.
      clientes_->Insere_Altera_Cliente(false, true, {{"nome", "OUTRO"}}, 8, false);
      QCOMPARE(clientCount(), 1);
      return;
    }
    // On an unexpected error the message itself is printed, which says more than a failed
    // comparison of the texts read back.
    QVERIFY2(e.text().isEmpty(), qPrintable(e.text()));
    // A column name cannot be a bound parameter, so it is joined into the SQL; it comes from the
    // table above. Code 7 is the one passed to the insert.
    const QString read =
        scalar("select " + column + " from clientes where cod_cliente = 7").toString();
    // Sizes go first: for a memo of 65,536 characters a cut shows as two numbers, apart from a
    // changed character.
    QCOMPARE(read.size(), stored.size());
    QCOMPARE(read, stored);
  }

  void numbersThatAreNoNumbers_data() {
    QTest::addColumn<double>("value");
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("+Inf") << std::numeric_limits<double>::infinity();
    QTest::newRow("-Inf") << -std::numeric_limits<double>::infinity();
  }
  void numbersThatAreNoNumbers() {
    QFETCH(double, value);
    // This goes straight through db::Query, without a data module, so the refusal has to come from
    // the parameter handling, which names the parameter "preco" as the field.
    db::Query q(wdb_->Trans_Up,
                {"insert into produtos (descricao, preco)", "values (:descricao, :preco)"});
    q.setParam("descricao", "PRODUTO");
    q.setParam("preco", value);
    const db::DbError e = errorOf([&] { q.execute(); });
    QCOMPARE(e.kind(), db::DbError::Kind::InvalidValue);
    QCOMPARE(e.text(),
             QString::fromUtf8("O campo \"preco\" recebeu um valor que não é um número."));
    // Without this commit the count below, made through Trans, could be 0 merely because a written
    // row was still pending.
    wdb_->Trans_Up.commit();
    QCOMPARE(scalar("select count(*) from produtos").toInt(), 0);
  }

  // A filter and a duplicate check never break: they answer, or refuse in Portuguese.
  void filtersAndChecks_data() {
    QTest::addColumn<QString>("filter");  // the filter line of the clients' list
    QTest::addColumn<int>("count");       // -1: refused
    QTest::addColumn<QString>("error");

    // QString::arg() replaces only the %1; the other two percent signs stay as SQL wildcards. With
    // "€" the filter ends in like '%€%'. The text goes in unquoted, unlike in the helper below.
    const QString like = " and c.nome like '%%1%'";
    const auto quoted = [](const QString& text) {
      return " and c.nome like " + db::QuotedStr("%" + text + "%");
    };
    QTest::newRow("typographic apostrophe finds the plain one")
        << quoted(QString::fromUtf8("D’Á")) << 1 << QString();
    // Had the plain quotes closed the literal, the condition would begin with like '%', which
    // matches the one client and gives 1. A count of 0 shows that the whole text was searched for
    // as text.
    QTest::newRow("a curly quote made plain stays inside the literal")
        << quoted(QString::fromUtf8("’ or ’’=’")) << 0 << QString();
    // The same letters as in the first row, but not passed through QuotedStr. Made plain here, the
    // apostrophe would end the literal after the D, so the statement is refused instead.
    QTest::newRow("typographic apostrophe written into the SQL itself")
        << like.arg(QString::fromUtf8("D’Á")) << -1
        << QString::fromUtf8(
               "O texto informado contém o caractere \"’\", que o banco de dados não pode "
               "guardar. Troque-o e tente novamente.");
    QTest::newRow("euro sign") << like.arg(QString::fromUtf8("€")) << -1
                               << QString::fromUtf8(
                                      "O texto informado contém o caractere \"€\", que o banco de "
                                      "dados não pode guardar. Troque-o e tente novamente.");
    QTest::newRow("NUL") << like.arg(QChar(0)) << -1
                         << QString::fromUtf8(
                                "O texto informado contém um caractere de controle (código 0), "
                                "que o banco de dados não pode guardar. Apague-o e tente "
                                "novamente.");
    // The message counts the whole literal: 65,536 letters plus the two wildcards make 65.538.
    QTest::newRow("65,536 characters") << like.arg(QString(65536, 'A')) << -1
                                       << QString::fromUtf8(
                                              "O texto informado tem 65.538 caracteres, mais que "
                                              "os 32.765 que o banco de dados aceita. Encurte-o e "
                                              "tente novamente.");
    // Longer than any key of the name's index: no row, without an error.
    QTest::newRow("equal to a name longer than its index key")
        << " and c.nome = '" + QString(3000, 'A') + "'" << 0 << QString();
  }
  void filtersAndChecks() {
    QFETCH(QString, filter);
    QFETCH(int, count);
    QFETCH(QString, error);

    clientes_->Insere_Altera_Cliente(false, true, {{"nome", "D'ÁVILA"}, {"cod_vendedor", 1}}, 1,
                                     false);
    // The list joins the seller: give the client one.
    db::Query seller(wdb_->Trans_Up,
                     {"insert into vendedores (cod_vendedor, nome) values (1, 'V')"});
    seller.execute();
    wdb_->Trans_Up.commit();

    // Stays -1 when refreshList() throws, since the assignment is then never reached; that is the
    // count the refused rows expect.
    int got = -1;
    const db::DbError e = errorOf([&] { got = clientes_->refreshList(filter, "order by c.nome"); });
    QCOMPARE(e.text(), error);
    QCOMPARE(got, count);
    // The list still works afterwards.
    QCOMPARE(clientes_->refreshList(" and c.nome like '%VILA%'", "order by c.nome"), 1);
  }

  void duplicateChecks() {
    clientes_->Insere_Altera_Cliente(false, true, {{"nome", "D'ÁVILA"}}, 1, false);
    QVERIFY(clientes_->Verifica_Campo_Duplicado("nome", QString::fromUtf8("D’ÁVILA"), -1));
    // Only the apostrophe is made plain; the accent still counts, so A and Á are different names.
    QVERIFY(!clientes_->Verifica_Campo_Duplicado("nome", "D'AVILA", -1));
    // Longer than the column: no row can hold it, and the database is not asked.
    QVERIFY(!clientes_->Verifica_Campo_Duplicado("nome", QString(3000, 'A'), -1));
    QVERIFY(!clientes_->Verifica_Campo_Duplicado("nome", QString(65536, 'A'), -1));

    // Neither character can be stored, and the message names the first one.
    const db::DbError cjk = errorOf(
        [&] { clientes_->Verifica_Campo_Duplicado("nome", QString::fromUtf8("中国"), -1); });
    QCOMPARE(cjk.kind(), db::DbError::Kind::InvalidValue);
    QCOMPARE(cjk.text(), QString::fromUtf8("O campo \"nome\" contém o caractere \"中\", que o "
                                           "banco de dados não pode guardar. Troque-o e tente "
                                           "novamente."));
    const db::DbError nul =
        errorOf([&] { clientes_->Verifica_Campo_Duplicado("nome", QString("A") + QChar(0), -1); });
    QCOMPARE(nul.kind(), db::DbError::Kind::InvalidValue);
    QCOMPARE(nul.field(), QString("nome"));
  }
};

// Supplies main() with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstHostileValues)
#include "tst_hostile_values.moc"
