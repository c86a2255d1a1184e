/*
 * Shows a query's rows in a table whose columns can be moved, resized, hidden and stored in an INI
 * file. The query's current row and the grid's follow each other: rowChosen carries a choice made
 * in the grid to the query, followQuery brings the query's row back. Layouts are matched by field
 * name; builtIn_ and widths_ are indexed by logical column, while a saved layout runs in display
 * order. Filling the viewport and widening columns wait for the event loop, so that many requests
 * end in one run.
 */
#include "ui/ListGrid.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "db/Query.h"
#include "db/SafeFile.h"
#include "ui/DisplayFormat.h"
#include "ui/QueryTableModel.h"

namespace {

const QString kCountKey = QStringLiteral("Grade/Colunas");
constexpr int kMaxColumns = 200;
constexpr int kMaxWidth = 10000;

QString columnGroup(int displayIndex) { return QStringLiteral("Coluna%1").arg(displayIndex + 1); }

}  // namespace

ListGrid::ListGrid(QWidget* parent) : QTableView(parent), model_(new QueryTableModel(this)) {
  setObjectName(QStringLiteral("GrProces"));
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setHighlightSections(false);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int logical, int, int size) {
            // Hiding a section reports size 0; skipping that keeps the last shown width in
            // widths_, so a hidden column is still saved with it.
            if (size <= 0 || logical >= widths_.size()) return;
            // Dragged narrower than its values: it goes back to the narrowest that shows them.
            const int least = minimumWidth(builtIn_[logical]);
            if (size < least) {
              // This enters the handler again with the least width, and that inner call stores it
              // in widths_.
              horizontalHeader()->resizeSection(logical, least);
              return;
            }
            widths_[logical] = size;
            // Nor narrower than the values it shows now.
            if (builtIn_[logical].keepsWhole()) scheduleWiden();
          });
  connect(model_, &QAbstractItemModel::rowsInserted, this, &ListGrid::scheduleWiden);
  connect(model_, &QAbstractItemModel::modelReset, this, &ListGrid::scheduleWiden);
  connect(model_, &QAbstractItemModel::layoutChanged, this, &ListGrid::scheduleWiden);
  connect(model_, &QAbstractItemModel::dataChanged, this, &ListGrid::scheduleWiden);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ListGrid::scheduleWiden);
  // The selection model is the one setModel created, so this connection has to come after it.
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { rowChosen(current); });
  // Rows are fetched for the part of the list scrolled to, before it is painted.
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, &ListGrid::exposeVisibleRows);
}

void ListGrid::setQuery(db::Query* query) {
  model_->setQuery(query);
  followQuery();
}

db::Query* ListGrid::query() const { return model_->query(); }

void ListGrid::setBuiltInLayout(const GridLayout& columns) {
  builtIn_ = columns;
  // The built-in widths, written as the default layout file, show the values whole too.
  for (GridColumn& column : builtIn_) column.width = std::max(column.width, minimumWidth(column));
  // Sized before the model gets its columns: the resize handler checks its index against widths_
  // alone and then reads builtIn_ with it.
  widths_.fill(0, columns.size());
  model_->setColumns(columns);
  restoreBuiltInLayout();
}

int ListGrid::logicalIndexOf(const QString& field) const {
  for (int i = 0; i < builtIn_.size(); ++i)
    if (builtIn_[i].field.compare(field, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

GridLayout ListGrid::currentLayout() const {
  GridLayout out;
  const QHeaderView* header = horizontalHeader();
  for (int visual = 0; visual < builtIn_.size(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (logical < 0 || logical >= builtIn_.size()) continue;
    GridColumn column = builtIn_[logical];
    column.title = model_->columns().value(logical).title;
    // Taken from widths_ because the header gives 0 for a hidden section.
    column.width = widths_.value(logical);
    column.visible = !header->isSectionHidden(logical);
    out.append(column);
  }
  return out;
}

// Builds a complete order first, then puts it into the header. Unknown fields and repeats are
// dropped, and built-in columns the layout does not name go to the end: with A, B, C built in, a
// layout of C, X, C becomes C, A, B.
void ListGrid::applyLayout(const GridLayout& columns) {
  GridLayout order;
  QSet<int> used;
  for (const GridColumn& wanted : columns) {
    const int logical = logicalIndexOf(wanted.field);
    if (logical < 0 || used.contains(logical)) continue;
    used.insert(logical);
    order.append(wanted);
  }
  for (int i = 0; i < builtIn_.size(); ++i)
    if (!used.contains(i)) order.append(builtIn_[i]);

  QHeaderView* header = horizontalHeader();
  for (int visual = 0; visual < order.size(); ++visual) {
    const GridColumn& column = order[visual];
    const int logical = logicalIndexOf(column.field);
    // Going from left to right, the places before `visual` are already final, and moving in a
    // section from further right leaves them alone.
    header->moveSection(header->visualIndex(logical), visual);
    model_->setColumnTitle(logical, column.title);
    // Shown before widths_ is set: a section that reappears reports its old size, which the resize
    // handler would otherwise store over the new width.
    header->setSectionHidden(logical, false);
    // A saved layout never makes a column too narrow for its values.
    widths_[logical] = std::max(column.width, minimumWidth(builtIn_[logical]));
    header->resizeSection(logical, widths_[logical]);
    header->setSectionHidden(logical, !column.visible);
  }
  scheduleWiden();
}

int ListGrid::textWidth(const QString& text) const {
  // A cell's text stands inside a margin at each side. A digit's width to spare: under a real
  // window system the painted text ran a few pixels wider than measured here, and a date
  // lost its last digits.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  // With a style margin of 2, and 60 pixels for the text and the spare digit, this gives 60 + 2 *
  // 3 + 1 = 67.
  return fontMetrics().horizontalAdvance(text + QLatin1Char('0')) + 2 * margin + 1;
}

QString ListGrid::widestFormatted(const QString& format) {
  if (format.isEmpty()) return {};
  // "#,##0.00" is taken as a number; "dd/mm/yyyy" has neither sign and goes on as a date.
  const bool number = format.contains(QLatin1Char('#')) || format.contains(QLatin1Char('0'));
  if (number) return ui::formatValue(-9999999.99, format);
  // Digits are equally wide in the fonts a desktop uses: any late date and time will do.
  return ui::formatValue(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)), format);
}

// 0 means no lower limit. A column marked whole without a format or a widest text gets 0 too, and
// depends on widenToValues alone.
int ListGrid::minimumWidth(const GridColumn& column) const {
  if (!column.keepsWhole()) return 0;
  const QString widest = column.widest.isEmpty() ? widestFormatted(column.format) : column.widest;
  return widest.isEmpty() ? 0 : textWidth(widest);
}

void ListGrid::scheduleWiden() {
  if (widenPending_) return;
  widenPending_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the work, so that a resize made by widenToValues can ask for another run. The
    // runs end once no column has to grow.
    widenPending_ = false;
    widenToValues();
  });
}

void ListGrid::widenToValues() {
  const int rows = model_->rowCount();
  if (rows == 0) return;
  // Only the rows in view are measured, so the cost does not grow with the list. rowAt answers -1
  // where there is no row.
  const int first = std::max(0, rowAt(0));
  const int shownLast = rowAt(viewport()->height() - 1);
  // No row at the bottom edge means the list ends above it, so its last row is the limit.
  const int last = shownLast < 0 ? rows - 1 : shownLast;
  QHeaderView* header = horizontalHeader();
  for (int logical = 0; logical < builtIn_.size(); ++logical) {
    if (!builtIn_[logical].keepsWhole() || header->isSectionHidden(logical)) continue;
    // Starting from the present size, a column can only grow: one of 70 pixels with a value
    // needing 82 becomes 82, and stays so when that value scrolls away.
    int wanted = header->sectionSize(logical);
    for (int row = first; row <= last; ++row)
      wanted = std::max(wanted, textWidth(model_->index(row, logical).data().toString()));
    if (wanted > header->sectionSize(logical)) header->resizeSection(logical, wanted);
  }
}

QString ListGrid::layoutFileName(const QString& layoutName, bool builtIn) {
  return QStringLiteral("colunas_") + layoutName +
         (builtIn ? QStringLiteral("_padrao.ini") : QStringLiteral(".ini"));
}

bool ListGrid::saveLayout(const QString& path) const {
  const GridLayout layout = currentLayout();
  // Written anew: no column of an earlier layout stays behind.
  return db::safefile::writeSettings(
      path,
      [&layout](QSettings& file) {
        // The count tells loadLayout how many groups to read; the group numbers, from Coluna1 on,
        // carry the display order.
        file.setValue(kCountKey, static_cast<int>(layout.size()));
        for (int i = 0; i < layout.size(); ++i) {
          file.beginGroup(columnGroup(i));
          file.setValue(QStringLiteral("Campo"), layout[i].field);
          file.setValue(QStringLiteral("Titulo"), layout[i].title);
          file.setValue(QStringLiteral("Largura"), layout[i].width);
          file.setValue(QStringLiteral("Visivel"), layout[i].visible);
          file.endGroup();
        }
      },
      true);
}

// Reads and checks the whole file before applying it, so a bad entry halfway never leaves a mixed
// layout. Each failure goes back to the built-in layout and returns false.
bool ListGrid::loadLayout(const QString& path) {
  const auto fail = [this] {
    restoreBuiltInLayout();
    return false;
  };
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable()) return fail();
  QSettings file(path, QSettings::IniFormat);
  if (file.status() != QSettings::NoError) return fail();
  bool ok = false;
  const int count = file.value(kCountKey).toInt(&ok);
  if (!ok || count <= 0 || count > kMaxColumns) return fail();
  GridLayout columns;
  int known = 0;
  for (int i = 0; i < count; ++i) {
    file.beginGroup(columnGroup(i));
    GridColumn column;
    column.field = file.value(QStringLiteral("Campo")).toString().trimmed();
    column.width = file.value(QStringLiteral("Largura")).toInt(&ok);
    const bool widthOk = ok && column.width >= 0 && column.width <= kMaxWidth;
    const QString visible = file.value(QStringLiteral("Visivel")).toString();
    // Compared as text so that a missing or misspelt value refuses the file instead of passing for
    // a hidden column.
    const bool visibleOk = visible == QLatin1String("true") || visible == QLatin1String("false");
    column.visible = visible == QLatin1String("true");
    // Looked up before the title, whose default is the built-in one. For an unknown field the
    // index is -1 and that default is empty.
    const int logical = logicalIndexOf(column.field);
    column.title = file.value(QStringLiteral("Titulo"), builtIn_.value(logical).title).toString();
    file.endGroup();
    if (column.field.isEmpty() || !widthOk || !visibleOk) return fail();
    // An unknown field is no failure, since applyLayout drops it; a file with no known field at
    // all is refused below.
    if (logical >= 0) ++known;
    columns.append(column);
  }
  if (known == 0) return fail();
  applyLayout(columns);
  return true;
}

void ListGrid::rowChosen(const QModelIndex& current) {
  db::Query* q = query();
  // following_ is set while followQuery moves the selection; without this test that move would
  // come back to the query as a choice of the user.
  if (following_ || !current.isValid() || !model_->isAttached() || !q || !q->isOpen()) return;
  // A row of a known count may not be fetched yet (Ctrl+End, the scroll bar's end).
  model_->exposeRows(current.row());
  // Tested after exposeRows, because the row may still lie beyond what the query holds.
  if (current.row() < q->rowCount()) q->setCurrentRow(current.row());
}

void ListGrid::followQuery() {
  db::Query* q = query();
  if (!q || !model_->isAttached() || !q->isOpen()) return;
  following_ = true;
  const int row = q->currentRow();
  if (row < 0) {
    selectionModel()->clear();
  } else {
    model_->exposeRows(row);
    // The current cell goes to the first shown column in display order, not logical order: with
    // the order 2, 0, 1 and column 2 hidden, it is column 0.
    int column = 0;
    for (int visual = 0; visual < model_->columnCount(); ++visual) {
      const int logical = horizontalHeader()->logicalIndex(visual);
      if (!horizontalHeader()->isSectionHidden(logical)) {
        column = logical;
        break;
      }
    }
    const QModelIndex index = model_->index(row, column);
    if (index.isValid()) {
      setCurrentIndex(index);
      scrollTo(index);
    }
  }
  following_ = false;
}

void ListGrid::detachData() { model_->detach(); }

void ListGrid::attachData() {
  // Must come first: followQuery and exposeVisibleRows both return at once while the model is not
  // attached.
  model_->attach();
  followQuery();
  exposeVisibleRows();
  viewport()->update();
  setEnabled(true);
}

void ListGrid::updateGeometries() {
  QTableView::updateGeometries();
  if (fillPending_) return;
  fillPending_ = true;
  // Deferred because fetching inserts rows, which would change the model while Qt is still laying
  // out the view.
  QTimer::singleShot(0, this, [this] {
    fillPending_ = false;
    fillViewport();
  });
}

void ListGrid::exposeVisibleRows() {
  if (!model_->isAttached() || model_->rowCount() == 0) return;
  const int bottom = rowAt(viewport()->height() - 1);
  // With no row at the bottom edge, the rows end above it and the last one is exposed.
  model_->exposeRows(bottom < 0 ? model_->rowCount() - 1 : bottom);
}

void ListGrid::fillViewport() {
  exposeVisibleRows();
  if (!model_->canFetchMore({})) return;
  const int last = model_->rowCount() - 1;
  // Fetches once per pass while the last row's top lies above the bottom edge, or the list is
  // empty. In a viewport 200 high, a top at 180 fetches and one at 220 does not. Inserted rows
  // update the geometries, which schedules the next pass.
  if (last < 0 || rowViewportPosition(last) < viewport()->height()) model_->fetchMore({});
}
