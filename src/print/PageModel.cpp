/*
 * Searches a laid-out page for its text items, with every lookup going through textItems() and
 * keeping layout order.
 */
#include "print/PageModel.h"

namespace print {

// The pointers lead into `items`, so they hold only until that vector changes or the page is moved
// or destroyed.
std::vector<const TextItem*> Page::textItems() const {
  std::vector<const TextItem*> out;
  for (const PageItem& item : items)
    if (const auto* t = std::get_if<TextItem>(&item)) out.push_back(t);
  return out;
}

QStringList Page::texts() const {
  QStringList out;
  for (const TextItem* t : textItems()) out << t->text;
  return out;
}

const TextItem* Page::findText(const QString& text) const {
  for (const TextItem* t : textItems())
    if (t->text == text) return t;
  return nullptr;
}

// An element may print several times on a page, once per detail row for example; this gives its
// first text and textsOf() gives all of them.
const TextItem* Page::findNamed(const QString& name) const {
  for (const TextItem* t : textItems())
    if (t->name == name) return t;
  return nullptr;
}

QStringList Page::textsOf(const QString& name) const {
  QStringList out;
  for (const TextItem* t : textItems())
    if (t->name == name) out << t->text;
  return out;
}

}  // namespace print
