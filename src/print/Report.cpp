/*
 * Builds up a report's definition: its groups, running totals and the order of its bands. bands()
 * is the one list of that order, and text() searches along it.
 */
#include "print/Report.h"

#include <stdexcept>

namespace print {

Group& Report::addGroup(const QString& column) {
  return addGroup([column](const RowView& row) { return row.value(column); });
}

Group& Report::addGroup(Group::Key key) {
  auto g = std::make_unique<Group>();
  g->key = std::move(key);
  // Groups are held by pointer, so the reference returned here stays valid when later groups make
  // the vector grow.
  groups_.push_back(std::move(g));
  return *groups_.back();
}

void Report::addTotal(const QString& name, const QString& column, int resetLevel) {
  addTotal(
      name, [column](const RowView& row) { return row.asDouble(column); }, resetLevel);
}

void Report::addTotal(const QString& name, std::function<double(const RowView&)> value,
                      int resetLevel) {
  // The size before the push is the new total's index. A repeated name points to the newest total,
  // while the older one stays in the list.
  totalIndex_.insert(name, static_cast<int>(totals_.size()));
  totals_.push_back({name, std::move(value), resetLevel});
}

std::vector<Band*> Report::bands() {
  std::vector<Band*> out{&pageHeader, &title};
  for (const auto& g : groups_) out.push_back(&g->header);
  out.push_back(&detail);
  // Footers close from the innermost group outwards: with two groups, header 0, header 1, detail,
  // footer 1, footer 0.
  for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) out.push_back(&(*it)->footer);
  out.push_back(&summary);
  out.push_back(&pageFooter);
  return out;
}

TextElement& Report::text(const QString& name) {
  for (Band* b : bands())
    if (auto* t = dynamic_cast<TextElement*>(b->find(name))) return *t;
  throw std::out_of_range("no text element named " + name.toStdString());
}

}  // namespace print
