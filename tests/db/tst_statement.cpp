// The text of a statement: its lines and the named parameters found in them.
#include <QTest>

#include "db/Statement.h"

using db::Statement;

// Checks how a statement held as a list of lines becomes one text with a question mark per named
// parameter, plus the names in the order of the marks. One test builds a statement and compares
// both results. The other replaces one line of a three-line statement, then reads back the lines
// and the names. Each _data slot fills the table for the slot it is named after, which runs once
// per row.
class TstStatement : public QObject {
  Q_OBJECT

 private slots:
  void parametersAreFoundOnlyInTheCode_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    // A repeated name gets a mark and an entry at each place, so entries and marks pair up by
    // position. Names come out in upper case, which makes :a and :A the same name.
    QTest::newRow("repeated, in any case")
        << QStringList{"select * from t where a = :a or b = :Cod_b2", "or c = :A"}
        << "select * from t where a = ? or b = ?\nor c = ?" << QStringList{"A", "COD_B2", "A"};
    QTest::newRow("inside quotes, single and double")
        << QStringList{"where n = ':x' or n = \":y\" or n = 'it''s :z' or m = :m"}
        << "where n = ':x' or n = \":y\" or n = 'it''s :z' or m = ?" << QStringList{"M"};
    QTest::newRow("a line comment ends with its line")
        << QStringList{"select * from t -- by :nota", "where a = :a"}
        << "select * from t -- by :nota\nwhere a = ?" << QStringList{"A"};
    QTest::newRow("a block comment across lines")
        << QStringList{"select * /* :x", ":y */ from t where a = :a"}
        << "select * /* :x\n:y */ from t where a = ?" << QStringList{"A"};
    // The quote opened before x is still open at the line break, so :b on the second line stays
    // plain text too.
    QTest::newRow("an unclosed quote runs to the end")
        << QStringList{"where a = 'x :y", "and b = :b"} << "where a = 'x :y\nand b = :b"
        << QStringList{};
    // In 1:2 and a:b the colon directly follows a digit or a letter, so neither starts a
    // parameter.
    QTest::newRow("array bounds and a colon after a name")
        << QStringList{"select v[1:2], a:b from t where k = :k"}
        << "select v[1:2], a:b from t where k = ?" << QStringList{"K"};
  }
  void parametersAreFoundOnlyInTheCode() {
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    const Statement::Positional positional = Statement(lines).positional();
    QCOMPARE(positional.text, text);
    QCOMPARE(positional.names, names);
  }

  // A data module swaps its filter and order lines; the parameters follow the new text.
  void lineEditsKeepTheParametersInStep_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("a filter replaced")
        << 2 << "where b = :b and c = :c"
        << QStringList{"select * from t", "where b = :b and c = :c", "order by a"}
        << QStringList{"B", "C"};
    QTest::newRow("a filter emptied")
        << 2 << "" << QStringList{"select * from t", "", "order by a"} << QStringList{};
    QTest::newRow("a line commented out")
        << 2 << "-- where a = :a" << QStringList{"select * from t", "-- where a = :a", "order by a"}
        << QStringList{};
    QTest::newRow("a line past the end")
        << 5 << "and d = :d"
        << QStringList{"select * from t", "where a = :a", "order by a", "", "and d = :d"}
        << QStringList{"A", "D"};
  }
  void lineEditsKeepTheParametersInStep() {
    QFETCH(int, number);
    QFETCH(QString, line);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, names);
    Statement statement({"select * from t", "where a = :a", "order by a"});
    statement.setLine(number, line);
    QCOMPARE(statement.lines(), lines);
    QCOMPARE(statement.line(number), line);
    QCOMPARE(statement.positional().names, names);
  }
};

QTEST_GUILESS_MAIN(TstStatement)
#include "tst_statement.moc"
