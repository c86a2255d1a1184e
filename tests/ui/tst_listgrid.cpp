// The list grid: its column-layout files, and its model over a real query.
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "db/Query.h"
#include "db/WorkingDatabase.h"
#include "support/TestDatabase.h"
#include "ui/ListGrid.h"
#include "ui/QueryTableModel.h"
#include "ui/TFUtil.h"

namespace {

// Must stay well above what a 200-pixel-high grid loads at first, since several tests need part of
// the list still unread. The last-row literals in modelFetchesAsTheGridScrolls are worked out from
// this number.
const int kRows = 300;

// Entries follow the column order of the select in init(), so a position here is also the model's
// column number: 2 is valor in both. Tests use it both as the layout handed to the grid and as the
// expected result.
GridLayout valesLayout() {
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  return {
      {"cod_vale", "Código", 50, true, right, ""},
      {"data", "Data", 90, true, Qt::AlignLeft | Qt::AlignVCenter, "dd/mm/yyyy"},
      {"valor", "Valor", 120, true, right, "#,##0.00"},
      {"obs", "Observação", 200, true, Qt::AlignLeft | Qt::AlignVCenter, ""},
  };
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

}  // namespace

// Qt Test runs initTestCase once, then init and cleanup around each test and each data row. The
// inserted rows are shared and no test writes to them, while the query and the grid are new each
// time.
class TstListGrid : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Members are destroyed in reverse order: grid, query, database, then the temporary directory
  // that holds the database file.
  std::unique_ptr<db::WorkingDatabase> wdb_;
  std::unique_ptr<db::Query> list_;
  std::unique_ptr<ListGrid> grid_;

  // The layout a user might leave: columns moved, resized and hidden.
  void rearrange(ListGrid& grid) {
    QHeaderView* header = grid.horizontalHeader();
    // moveSection takes visual positions, while the two calls below take logical columns, which a
    // move does not renumber. So 3 is still obs and 0 still cod_vale, and the columns now read
    // valor, cod_vale, data, obs.
    header->moveSection(header->visualIndex(2), 0);  // valor first
    header->resizeSection(3, 321);
    header->hideSection(0);
  }

  void showGrid() {
    grid_->resize(420, 200);
    grid_->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid_.get()));
    QTRY_VERIFY(grid_->queryModel()->rowCount() > 1);  // filling the grid's height
  }

 private slots:
  void initTestCase() {
    wdb_ = std::make_unique<db::WorkingDatabase>();
    wdb_->Db.setDatabaseName(testsupport::freshDatabase(dir_.path()));
    // cod_vale is left for the database to number; closedGridLetsTheListReopen relies on it
    // running from 1 to kRows in insertion order.
    db::Query ins(wdb_->Trans_Up, {"insert into vales (cod_representada, data, valor, obs)",
                                   "values (1, :data, :valor, :obs)"});
    for (int i = 0; i < kRows; ++i) {
      // The time of day is there to be dropped: the dd/mm/yyyy mask must show the date alone.
      ins.setParam("data", QDateTime(QDate(2024, 1, 1).addDays(i), QTime(14, 35)));
      // Steps of a quarter are exact in binary, so the expected texts suffer no rounding: 1234.50,
      // 2234.75 and so on.
      ins.setParam("valor", 1234.5 + i * 1000.25);
      ins.setParam("obs", QString("VALE Nº %1").arg(i + 1));
      ins.execute();
    }
    // The tests read through Trans, a different transaction, which can see these rows only once
    // they are committed.
    wdb_->Trans_Up.commit();
  }

  void init() {
    list_ = std::make_unique<db::Query>(
        wdb_->Trans,
        QStringList{"select cod_vale, data, valor, obs from vales", "", "order by cod_vale"});
    list_->open();
    grid_ = std::make_unique<ListGrid>();
    grid_->setBuiltInLayout(valesLayout());
    grid_->setQuery(list_.get());
  }

  void cleanup() {
    // The grid was given a bare pointer to the query, so it has to go first.
    grid_.reset();
    list_.reset();
  }

  void cleanupTestCase() { wdb_.reset(); }

  void layoutRoundTrip() {
    QCOMPARE(grid_->objectName(), QString("GrProces"));
    QCOMPARE(grid_->currentLayout(), valesLayout());
    rearrange(*grid_);
    GridLayout edited = grid_->currentLayout();
    edited[3].title = "Descrição do Vale";
    grid_->applyLayout(edited);
    const GridLayout saved = grid_->currentLayout();
    // A layout lists columns as they appear on screen, so the moved valor comes first and the
    // hidden cod_vale second.
    QCOMPARE(saved[0].field, QString("valor"));
    QCOMPARE(saved[1].field, QString("cod_vale"));
    QVERIFY(!saved[1].visible);
    QCOMPARE(saved[3].width, 321);
    QCOMPARE(saved[3].title, QString("Descrição do Vale"));

    const QString path = QDir(dir_.path()).filePath(ListGrid::layoutFileName("Vales"));
    QVERIFY(grid_->saveLayout(path));
    ListGrid other;
    other.setBuiltInLayout(valesLayout());
    QVERIFY(other.loadLayout(path));
    QCOMPARE(other.currentLayout(), saved);
    // Saving again over the file gives the same layout back.
    QVERIFY(other.saveLayout(path));
    ListGrid third;
    third.setBuiltInLayout(valesLayout());
    QVERIFY(third.loadLayout(path));
    QCOMPARE(third.currentLayout(), saved);
  }

  void unusableFileGivesTheBuiltInLayout_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    // The size must be given: built from the pointer alone, the array would end at its leading
    // zero byte, come out empty and repeat the "missing" case.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\x13[[=\n\x01", 9);
    QTest::newRow("count not a number") << QByteArray("[Grade]\nColunas=abc\n");
    QTest::newRow("no count") << QByteArray("[Coluna1]\nCampo=valor\nLargura=10\nVisivel=true\n");
    QTest::newRow("only unknown fields")
        << QByteArray("[Grade]\nColunas=1\n[Coluna1]\nCampo=ghost\nLargura=10\nVisivel=true\n");
    QTest::newRow("width not a number")
        << QByteArray("[Grade]\nColunas=1\n[Coluna1]\nCampo=valor\nLargura=wide\nVisivel=true\n");
    // The one column present is valid, yet the file must be refused whole rather than applied in
    // part.
    QTest::newRow("fewer columns than counted")
        << QByteArray("[Grade]\nColunas=2\n[Coluna1]\nCampo=valor\nLargura=10\nVisivel=true\n");
  }
  void unusableFileGivesTheBuiltInLayout() {
    QFETCH(QByteArray, content);
    const QString path = QDir(dir_.path()).filePath("colunas_Teste.ini");
    // All data rows use the same path, so a file left by an earlier row would otherwise stand in
    // for a missing one.
    QFile::remove(path);
    if (!content.isEmpty()) writeFile(path, content);
    // Starting from a changed layout shows that a failed load really puts the built-in one back,
    // and does not merely leave the grid as it was.
    rearrange(*grid_);
    QVERIFY(grid_->currentLayout() != valesLayout());
    QVERIFY(!grid_->loadLayout(path));
    QCOMPARE(grid_->currentLayout(), valesLayout());
  }

  void loadedLayoutMatchesColumnsByField() {
    const QString path = QDir(dir_.path()).filePath("colunas_Parcial.ini");
    writeFile(path,
              "[Grade]\nColunas=3\n"
              "[Coluna1]\nCampo=VALOR\nTitulo=Total\nLargura=120\nVisivel=true\n"
              "[Coluna2]\nCampo=ghost\nTitulo=X\nLargura=10\nVisivel=true\n"
              "[Coluna3]\nCampo=data\nTitulo=Dia\nLargura=100\nVisivel=false\n");
    QVERIFY(grid_->loadLayout(path));
    const GridLayout builtIn = valesLayout();
    // Known fields come first in the file's order, matched whatever their case, and ghost is
    // skipped. Fields the file does not name, cod_vale and obs, follow in built-in order with
    // their built-in settings.
    GridLayout expected{builtIn[2], builtIn[1], builtIn[0], builtIn[3]};
    expected[0].title = "Total";
    expected[0].width = 120;
    expected[1].title = "Dia";
    expected[1].width = 100;
    expected[1].visible = false;
    QCOMPARE(grid_->currentLayout(), expected);
    // valor is shown first but is still column 2 of the model.
    QCOMPARE(grid_->model()->headerData(2, Qt::Horizontal).toString(), QString("Total"));
  }

  // Dates and money never show cut: not at the built-in widths, not after a saved layout or
  // the user's mouse made their columns narrower, and not for sums beyond 9.999.999,99.
  void valuesShowWhole_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("built-in") << "built-in";
    QTest::newRow("saved narrower") << "saved";
    QTest::newRow("dragged narrower") << "dragged";
  }
  void valuesShowWhole() {
    QFETCH(QString, how);
    db::Query big(wdb_->Trans, {"select cod_vale, data, valor * 100000000 as valor, obs from vales",
                                "", "order by cod_vale"});
    big.open();
    grid_->setQuery(&big);
    // big is local and dies before cleanup() runs. Declared after it, this guard fires earlier,
    // even when a check returns early, so the grid never outlives its query. cleanup() then resets
    // an empty pointer.
    auto forget = qScopeGuard([this] { grid_.reset(); });
    showGrid();
    QHeaderView* header = grid_->horizontalHeader();
    if (how == "saved") {
      const QString path = QDir(dir_.path()).filePath("colunas_Estreito.ini");
      writeFile(path,
                "[Grade]\nColunas=2\n"
                "[Coluna1]\nCampo=data\nTitulo=Data\nLargura=10\nVisivel=true\n"
                "[Coluna2]\nCampo=valor\nTitulo=Valor\nLargura=12\nVisivel=true\n");
      QVERIFY(grid_->loadLayout(path));
    } else if (how == "dragged") {
      header->resizeSection(1, 10);
      header->resizeSection(2, 12);
    }
    const int margin =
        grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_.get()) + 1;
    // Gathers the texts of the first five rows, in data and valor, that are wider than their
    // column once the margin on both sides is added. An empty list means nothing is cut.
    const auto cut = [&] {
      QStringList out;
      for (int row = 0; row < 5; ++row)
        for (int column : {1, 2}) {
          const QString text = grid_->model()->index(row, column).data().toString();
          if (grid_->fontMetrics().horizontalAdvance(text) + 2 * margin >
              header->sectionSize(column))
            out << text;
        }
      return out;
    };
    // Retrying lets the event loop run, so a widening that comes after the resize still counts.
    QTRY_VERIFY2(cut().isEmpty(), qPrintable(cut().join(", ")));
    // 1234.5 × 100000000 = 123450000000.
    QCOMPARE(grid_->model()->index(0, 2).data().toString(), QString("123.450.000.000,00"));
  }

  void modelFetchesAsTheGridScrolls() {
    showGrid();
    QueryTableModel* model = grid_->queryModel();
    QVERIFY(model->rowCount() > 0);
    QVERIFY(model->rowCount() < kRows);
    QVERIFY(list_->rowCount() < kRows);

    QCOMPARE(model->index(0, 2).data().toString(), QString("1.234,50"));
    QCOMPARE(model->index(1, 2).data().toString(), QString("2.234,75"));
    QCOMPARE(model->index(0, 1).data().toString(), QString("01/01/2024"));
    QCOMPARE(model->index(0, 3).data().toString(), QString("VALE Nº 1"));
    QCOMPARE(model->index(0, 2).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));

    // Each pass scrolls to the end of the rows loaded so far, which makes the view ask for more.
    // The limit of 100 ends the loop if the model never runs out.
    for (int i = 0; i < 100 && model->canFetchMore({}); ++i) {
      grid_->scrollToBottom();
      QCoreApplication::processEvents();
    }
    QCOMPARE(model->rowCount(), kRows);
    QVERIFY(list_->atEnd());
    // Row 299 holds 1234.5 + 299 × 1000.25 = 300309.25, and 299 days after 1 January 2024, a leap
    // year, is 26 October.
    QCOMPARE(model->index(kRows - 1, 2).data().toString(), QString("300.309,25"));
    QCOMPARE(model->index(kRows - 1, 1).data().toString(), QString("26/10/2024"));
  }

  // Sized by a count taken apart, the grid shows the whole list at once; reading a row's
  // data leaves the query alone, scrolling fetches the rows shown and tells the view, and a
  // list that ends short of its count loses the rows it never had.
  void knownCountFetchesOnlyWhatIsShown() {
    showGrid();
    QueryTableModel* model = grid_->queryModel();
    // Ten more than exist, so the model starts at 310 rows and has to shrink to 300 when the query
    // ends.
    model->setKnownRowCount(kRows + 10);
    QCOMPARE(model->rowCount(), kRows + 10);
    const int fetched = list_->rowCount();
    QVERIFY(fetched < kRows);
    QVERIFY(!model->index(kRows - 1, 3).data().isValid());
    QCOMPARE(list_->rowCount(), fetched);

    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    grid_->scrollToBottom();
    // No events are processed in between, so the fetch and the removal must both happen inside
    // scrollToBottom. The ten surplus rows go in a single removal.
    QCOMPARE(model->rowCount(), kRows);
    QCOMPARE(removed.count(), 1);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(model->index(kRows - 1, 3).data().toString(), QString("VALE Nº %1").arg(kRows));
  }

  // Ctrl+End on a list its count sized exactly: the cursor learns it has ended, so the engine
  // is not left holding the whole list's sort while the list stays on screen.
  void lastRowOfAnExactCountEndsTheCursor() {
    showGrid();
    QueryTableModel* model = grid_->queryModel();
    // With an exact count no surplus row is left to reveal the end, so atEnd() below must hold
    // without that help.
    model->setKnownRowCount(kRows);
    grid_->setFocus();
    QTest::keyClick(grid_.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid_->currentIndex().row(), kRows - 1);
    QCOMPARE(model->index(kRows - 1, 3).data().toString(), QString("VALE Nº %1").arg(kRows));
    QVERIFY(list_->atEnd());
    QCOMPARE(model->rowCount(), kRows);
  }

  void gridAndQueryShareTheCurrentRow() {
    showGrid();
    grid_->setFocus();
    QTest::keyClick(grid_.get(), Qt::Key_Down);
    QTest::keyClick(grid_.get(), Qt::Key_Down);
    QTest::keyClick(grid_.get(), Qt::Key_Down);
    QCOMPARE(grid_->currentIndex().row(), 3);
    QCOMPARE(list_->currentRow(), 3);
    // EditRole gives the bare value instead of the text formatted for display.
    QCOMPARE(list_->asInteger("cod_vale"), grid_->model()->index(3, 0).data(Qt::EditRole).toInt());

    // The query moved by a search beyond the rows shown: the grid goes there.
    list_->setCurrentRow(250);
    // The view may hold far fewer rows than this, so followQuery has to load up to row 250 before
    // it can select it.
    grid_->followQuery();
    QCOMPARE(grid_->currentIndex().row(), 250);
    QVERIFY(grid_->queryModel()->rowCount() > 250);
    QVERIFY(grid_->selectionModel()->isRowSelected(250, {}));
  }

  void closedGridLetsTheListReopen() {
    showGrid();
    rearrange(*grid_);
    const GridLayout layout = grid_->currentLayout();
    // Disabled on purpose, so that the check after Abre_Grid shows it enables the grid again.
    grid_->setEnabled(false);

    // The grid lets go of the query before its text changes and it is reopened; Abre_Grid attaches
    // it again afterwards.
    TFUtil::Fecha_Grid(grid_.get());
    QCOMPARE(grid_->model()->rowCount(), 0);
    list_->setLine(2, "where cod_vale > :ultimo");
    // The bound is 295, which leaves codes 296 to 300: five rows, the first being kRows - 4.
    list_->setParam("ultimo", kRows - 5);
    list_->open();
    list_->setCurrentRow(2);
    QCOMPARE(grid_->model()->rowCount(), 0);  // nothing shown until attached again
    TFUtil::Abre_Grid(grid_.get());

    QVERIFY(grid_->isEnabled());
    QCOMPARE(grid_->currentLayout(), layout);  // columns stay as the user left them
    QTRY_COMPARE(grid_->model()->rowCount(), 5);
    // The row was chosen while the grid was detached, so attaching must take the query's position
    // instead of going to the top.
    QCOMPARE(grid_->currentIndex().row(), 2);
    QCOMPARE(grid_->model()->index(0, 0).data().toString(), QString::number(kRows - 4));
    QCOMPARE(list_->currentRow(), 2);
  }
};

QTEST_MAIN(TstListGrid)
#include "tst_listgrid.moc"
