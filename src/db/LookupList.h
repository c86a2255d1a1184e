#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

class Transaction;

// A list to choose a row from: the key and the displayed text of every row of a table, in
// the list's order, as one read-only model that every chooser showing the list shares. It
// reads its rows (only those two columns) the first time a chooser needs them, not when it
// is opened, and again when its data module reopens it after a write.
//
// Rows: DisplayRole is the text, Qt::UserRole the key. The model never touches the database
// while it is asked for data.
class LookupList : public QAbstractListModel {
  Q_OBJECT
 public:
  // `lines`: a select whose first column is the key and second the text; it may name
  // parameters (":name"), set with setParam.
  LookupList(Transaction& read, QStringList lines, QObject* parent = nullptr);
  ~LookupList() override;

  // Marks the list for use; its rows are read when first needed.
  void open();
  // Forgets the rows; the list is no longer in use.
  void close();
  // Reads the rows again at once when they were read before (the choosers keep their
  // choices where the row is still there), else opens the list.
  void reopen();
  bool isOpen() const { return open_; }
  bool isFilled() const { return filled_; }
  // Reads the rows unless they were read already (opening the list when it is not).
  void fill();

  // A parameter of the select; it takes effect at the next reading.
  void setParam(const QString& name, const QVariant& value);

  // The row of a key among the rows read, -1 when absent.
  int rowOf(int key) const { return rowByKey_.value(key, -1); }
  int keyAt(int row) const { return keys_.value(row, -1); }
  QString textAt(int row) const { return texts_.value(row); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  void read();
  void replaceRows(QVector<int> keys, QStringList texts);

  Transaction& read_;
  QStringList lines_;
  QHash<QString, QVariant> params_;
  bool open_ = false;
  bool filled_ = false;
  QVector<int> keys_;
  QStringList texts_;
  QHash<int, int> rowByKey_;
};

}  // namespace db
