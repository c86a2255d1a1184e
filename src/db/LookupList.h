#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>
#include <utility>

namespace db {

class Query;
class Transaction;

// A list too long to read whole for a few letters typed: the table, its key and the column
// shown. `byCode` lists the key itself as the text, in the key's order; else the text is the
// column, in its order, and the database holds an index on upper(column) for the search.
struct LookupSearch {
  LookupSearch(QString table, QString key, QString text, bool byCode = false)
      : table(std::move(table)), key(std::move(key)), text(std::move(text)), byCode(byCode) {}

  QString table;
  QString key;
  QString text;
  bool byCode;
};

// A list to choose a row from: the key and the displayed text of every row of a table, in
// the list's order, as one read-only model that every chooser showing the list shares. It
// reads its rows (only those two columns) the first time a chooser needs them, not when it
// is opened, and again when its data module reopens it after a write.
//
// A searchable list (made from a LookupSearch) reads only what is asked of it: the rows that
// begin with the letters typed, the row of a key chosen; the whole list only when it is
// shown, or moved through by arrow keys.
//
// Rows: DisplayRole is the text, Qt::UserRole the key. The model never touches the database
// while it is asked for data.
class LookupList : public QAbstractListModel {
  Q_OBJECT
 public:
  // `lines`: a select whose first column is the key and second the text; it may name
  // parameters (":name"), set with setParam.
  LookupList(Transaction& read, QStringList lines, QObject* parent = nullptr);
  // A searchable list (first, so that a list of lines never reads as one).
  LookupList(LookupSearch search, Transaction& read, QObject* parent = nullptr);
  ~LookupList() override;

  // Marks the list for use; its rows are read when first needed.
  void open();
  // Forgets the rows; the list is no longer in use.
  void close();
  // Reads the rows again at once when they were read before (the choosers keep their
  // choices where the row is still there), else opens the list.
  void reopen();
  bool isOpen() const { return open_; }
  // Every row is read.
  bool isFilled() const { return filled_; }
  bool isSearchable() const { return search_.has_value(); }
  // Reads the rows unless they were read already (opening the list when it is not).
  void fill();
  // Makes the row of `key` one of the rows held (reading it, or the whole list when the
  // list is not searchable); nothing for -1.
  void ensureKey(int key);
  // The row of the first entry, in the list's order, whose text begins with `letters`
  // whatever their case; -1 when none does. Reads what it needs.
  int find(const QString& letters);

  // A parameter of the select; it takes effect at the next reading.
  void setParam(const QString& name, const QVariant& value);

  // The row of a key among the rows read, -1 when absent.
  int rowOf(int key) const { return rowByKey_.value(key, -1); }
  int keyAt(int row) const { return keys_.value(row, -1); }
  QString textAt(int row) const { return texts_.value(row); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  struct Rows {
    QVector<int> keys;
    QStringList texts;
  };
  void read();
  Rows select(const QStringList& lines, const QHash<QString, QVariant>& params) const;
  // The first matches of `letters`, at most kSearchRows of them.
  Rows matches(const QString& letters);
  static Rows rowsOf(Query& q);
  // Adds rows to those held, in the list's order.
  void merge(const Rows& rows);
  void replaceSorted(Rows rows);
  // Reads again the rows held by a searchable list that is not filled.
  void refreshHeld();
  int firstHeldMatch(const QString& letters) const;
  bool before(int keyA, const QString& textA, int keyB, const QString& textB) const;
  void replaceRows(QVector<int> keys, QStringList texts);
  // Rebuilds the row of each key after the rows changed.
  void indexKeys();

  Transaction& read_;
  QStringList lines_;
  std::optional<LookupSearch> search_;
  std::unique_ptr<Query> searchQuery_;
  QHash<QString, QVariant> params_;
  bool open_ = false;
  bool filled_ = false;
  // Letters whose every match is held (fewer than a search reads came back); the matches of
  // longer letters that begin with them are found among the rows held.
  QString wholeMatchesOf_;
  bool holdsWholeMatches_ = false;
  QVector<int> keys_;
  QStringList texts_;
  QHash<int, int> rowByKey_;
};

}  // namespace db
