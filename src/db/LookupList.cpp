#include "db/LookupList.h"

#include <QSet>
#include <algorithm>
#include <climits>
#include <numeric>

#include "db/Query.h"
#include "db/Schema.h"

namespace db {

namespace {

// How many matches one search reads, about a screenful; the drop-down, when opened, reads
// the whole list.
constexpr int kSearchRows = 20;

// Keys read again per statement when a searchable list is reopened.
constexpr int kKeysPerRead = 200;

QStringList wholeListLines(const LookupSearch& s) {
  if (s.byCode) return {QStringLiteral("select %1, %1 from %2 order by 1").arg(s.key, s.table)};
  return {QStringLiteral("select %1, %2 from %3 order by %2, %1").arg(s.key, s.text, s.table)};
}

bool isLatin1(const QString& text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 256; });
}

// The keys whose digits begin with `digits`: the number itself, then every range of keys one
// digit longer, as far as keys go. Empty when no key can begin so.
QString codeCondition(const QString& key, const QString& digits, QHash<QString, QVariant>& params) {
  bool ok = false;
  const qint64 number = digits.toLongLong(&ok);
  if (!ok || digits.size() > 10 || !digits.front().isDigit() ||
      (digits.size() > 1 && digits.front() == '0'))
    return {};
  QStringList ranges;
  qint64 low = number;
  qint64 high = number;
  for (int i = 0; low <= INT_MAX; ++i) {
    const QString a = QStringLiteral("a%1").arg(i);
    const QString b = QStringLiteral("b%1").arg(i);
    ranges << QStringLiteral("%1 between :%2 and :%3").arg(key, a, b);
    params.insert(a, static_cast<int>(low));
    params.insert(b, static_cast<int>(std::min<qint64>(high, INT_MAX)));
    if (number == 0) break;
    low = low * 10;
    high = high * 10 + 9;
  }
  return ranges.join(QStringLiteral(" or "));
}

// The texts that begin with `letters` whatever their case, over the index on upper(text).
QString textCondition(const QString& table, const QString& text, const QString& letters,
                      QHash<QString, QVariant>& params) {
  // Letters outside the database's character set, or more than the column holds, begin no
  // stored text.
  const int longest = schema::columnLength(table, text);
  if (!isLatin1(letters) || (longest > 0 && letters.size() > longest)) return {};
  params.insert(QStringLiteral("letters"), letters);
  return QStringLiteral("upper(%1) starting with upper(:letters)").arg(text);
}

}  // namespace

LookupList::LookupList(Transaction& read, QStringList lines, QObject* parent)
    : QAbstractListModel(parent), read_(read), lines_(std::move(lines)) {}

LookupList::LookupList(LookupSearch search, Transaction& read, QObject* parent)
    : QAbstractListModel(parent),
      read_(read),
      lines_(wholeListLines(search)),
      search_(std::move(search)) {}

LookupList::~LookupList() = default;

void LookupList::open() { open_ = true; }

void LookupList::close() {
  open_ = false;
  filled_ = false;
  holdsWholeMatches_ = false;
  replaceRows({}, {});
}

void LookupList::reopen() {
  open_ = true;
  // Rows may have come since: no earlier search holds every match any more.
  holdsWholeMatches_ = false;
  if (filled_)
    read();
  else if (search_ && !keys_.isEmpty())
    refreshHeld();
}

void LookupList::fill() {
  open_ = true;
  if (!filled_) read();
}

void LookupList::ensureKey(int key) {
  open_ = true;
  if (key == -1 || filled_ || rowOf(key) != -1) return;
  if (!search_) {
    read();
    return;
  }
  merge(select(
      {QStringLiteral("select %1, %2 from %3 where %1 = :k")
           .arg(search_->key, search_->byCode ? search_->key : search_->text, search_->table)},
      {{QStringLiteral("k"), key}}));
}

int LookupList::find(const QString& letters) {
  open_ = true;
  if (letters.isEmpty()) return -1;
  if (!search_) fill();
  if (filled_ || (holdsWholeMatches_ && letters.startsWith(wholeMatchesOf_, Qt::CaseInsensitive)))
    return firstHeldMatch(letters);
  const Rows found = matches(letters);
  merge(found);
  wholeMatchesOf_ = letters;
  holdsWholeMatches_ = found.keys.size() < kSearchRows;
  return found.keys.isEmpty() ? -1 : firstHeldMatch(letters);
}

int LookupList::firstHeldMatch(const QString& letters) const {
  for (int row = 0; row < texts_.size(); ++row)
    if (texts_[row].startsWith(letters, Qt::CaseInsensitive)) return row;
  return -1;
}

LookupList::Rows LookupList::matches(const QString& letters) {
  const LookupSearch& s = *search_;
  QHash<QString, QVariant> params;
  const QString where = s.byCode ? codeCondition(s.key, letters, params)
                                 : textCondition(s.table, s.text, letters, params);
  if (where.isEmpty()) return {};
  const QString shown = s.byCode ? s.key : s.text;
  // In the index's order, so that only the first matches are read; names are stored in
  // capitals, where that is the list's order too.
  const QString order = s.byCode ? QStringLiteral("1") : QStringLiteral("upper(%1)").arg(s.text);
  // The search statement is kept prepared from one letter to the next.
  if (!searchQuery_) searchQuery_ = std::make_unique<Query>(read_);
  searchQuery_->setLines(
      {QStringLiteral("select first %1 %2, %3 from %4").arg(kSearchRows).arg(s.key, shown, s.table),
       "where " + where, "order by " + order});
  for (auto it = params.cbegin(); it != params.cend(); ++it)
    searchQuery_->setParam(it.key(), it.value());
  return rowsOf(*searchQuery_);
}

void LookupList::setParam(const QString& name, const QVariant& value) {
  params_.insert(name, value);
}

LookupList::Rows LookupList::select(const QStringList& lines,
                                    const QHash<QString, QVariant>& params) const {
  Query q(read_, lines);
  for (auto it = params.cbegin(); it != params.cend(); ++it) q.setParam(it.key(), it.value());
  return rowsOf(q);
}

LookupList::Rows LookupList::rowsOf(Query& q) {
  q.open();
  Rows rows;
  // Rows are read one by one into the two columns kept, not kept whole by the statement.
  q.forEachRow([&] {
    rows.keys.append(q.fetched(0).toInt());
    rows.texts.append(q.fetched(1).toString());
  });
  q.close();
  return rows;
}

void LookupList::read() {
  Rows rows = select(lines_, params_);
  filled_ = true;
  replaceRows(std::move(rows.keys), std::move(rows.texts));
}

void LookupList::refreshHeld() {
  Rows fresh;
  for (qsizetype from = 0; from < keys_.size(); from += kKeysPerRead) {
    QStringList keys;
    for (qsizetype i = from; i < std::min<qsizetype>(keys_.size(), from + kKeysPerRead); ++i)
      keys << QString::number(keys_[i]);  // whole numbers read from the database
    const Rows part = select({QStringLiteral("select %1, %2 from %3 where %1 in (%4)")
                                  .arg(search_->key, search_->byCode ? search_->key : search_->text,
                                       search_->table, keys.join(','))},
                             {});
    fresh.keys += part.keys;
    fresh.texts += part.texts;
  }
  // Rows gone from the table go from the list; the others take their present text.
  replaceSorted(std::move(fresh));
}

bool LookupList::before(int keyA, const QString& textA, int keyB, const QString& textB) const {
  if (!search_->byCode) {
    // The database's order of Latin-1 text is that of its codes, as QString compares them.
    const int c = textA.compare(textB);
    if (c != 0) return c < 0;
  }
  return keyA < keyB;
}

void LookupList::merge(const Rows& rows) {
  bool renamed = false;
  for (qsizetype i = 0; i < rows.keys.size() && !renamed; ++i) {
    const int held = rowOf(rows.keys[i]);
    renamed = held != -1 && texts_[held] != rows.texts[i];
  }
  // Into an empty list, or when another station renamed a row held (its place changes), the
  // rows are sorted again and the boxes reset: a box given its first rows by insertion would
  // choose the first of them.
  if (renamed || keys_.isEmpty()) {
    QVector<int> keys = keys_;
    QStringList texts = texts_;
    for (qsizetype i = 0; i < rows.keys.size(); ++i) {
      const int held = rowOf(rows.keys[i]);
      if (held != -1) {
        texts[held] = rows.texts[i];
      } else {
        keys.append(rows.keys[i]);
        texts.append(rows.texts[i]);
      }
    }
    replaceSorted({std::move(keys), std::move(texts)});
    return;
  }
  // New rows go in at their places, each announced as inserted: every box showing the list
  // keeps its choice as it is, instead of being reset at each letter typed.
  for (qsizetype i = 0; i < rows.keys.size(); ++i) {
    const int key = rows.keys[i];
    if (rowOf(key) != -1) continue;
    const QString& text = rows.texts[i];
    // The first row not before the new one.
    int at = 0;
    for (int n = static_cast<int>(keys_.size()); n > 0;) {
      const int half = n / 2;
      if (before(keys_[at + half], texts_[at + half], key, text)) {
        at += half + 1;
        n -= half + 1;
      } else {
        n = half;
      }
    }
    beginInsertRows({}, at, at);
    keys_.insert(at, key);
    texts_.insert(at, text);
    indexKeys();
    endInsertRows();
  }
}

void LookupList::replaceSorted(Rows rows) {
  QVector<int> order(rows.keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return before(rows.keys[a], rows.texts[a], rows.keys[b], rows.texts[b]);
  });
  QVector<int> keys;
  QStringList texts;
  for (const int i : order) {
    keys.append(rows.keys[i]);
    texts.append(rows.texts[i]);
  }
  replaceRows(std::move(keys), std::move(texts));
}

void LookupList::replaceRows(QVector<int> keys, QStringList texts) {
  if (keys == keys_ && texts == texts_) return;
  beginResetModel();
  keys_ = std::move(keys);
  texts_ = std::move(texts);
  indexKeys();
  endResetModel();
}

void LookupList::indexKeys() {
  rowByKey_.clear();
  rowByKey_.reserve(keys_.size());
  // The first row of a key wins, as a search from the top finds it.
  for (int row = static_cast<int>(keys_.size()) - 1; row >= 0; --row)
    rowByKey_.insert(keys_[row], row);
}

int LookupList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(keys_.size());
}

QVariant LookupList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= keys_.size()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return texts_[index.row()];
    case Qt::UserRole:
      return keys_[index.row()];
    default:
      return {};
  }
}

}  // namespace db
