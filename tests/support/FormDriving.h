#pragma once

// Driving the register screens as a user would: finding controls, clicking, and working
// inside a modal form while its opener waits in exec().

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <type_traits>

#include "app/AppObjects.h"
#include "app/PanelCreators.h"
#include "app/TFPrincipal.h"
#include "ui/ChoiceList.h"
#include "ui/ListGrid.h"
#include "ui/LookupChooser.h"
#include "ui/RegisterListPanel.h"

namespace testsupport {

// The control `name` of `parent`. A missing one fails the running test and stands in with a
// hidden control of that type (none for an abstract type), so the test goes on to its end
// instead of crashing the run.
template <typename T>
T* child(QObject* parent, const QString& name) {
  if (T* found = parent ? parent->findChild<T*>(name) : nullptr) return found;
  QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(name)), __FILE__, __LINE__);
  if constexpr (std::is_abstract_v<T>) {
    return nullptr;
  } else {
    return new T;  // left behind: the test has failed already
  }
}

inline void click(QObject* parent, const QString& name) {
  if (auto* button = child<QAbstractButton>(parent, name))
    QTest::mouseClick(button, Qt::LeftButton);
}

inline QString text(QObject* parent, const QString& name) {
  if (auto* field = parent->findChild<QLineEdit*>(name)) return field->text();
  return child<QLabel>(parent, name)->text();
}

// Empties a line field and types `typed` into it (ASCII only).
inline void type(QObject* parent, const QString& name, const QString& typed) {
  auto* field = child<QLineEdit>(parent, name);
  if (!field) return;
  field->clear();
  QTest::keyClicks(field, typed);
}

// Runs `action`, which shows a modal dialog, and `step` on that dialog once it shows; a
// dialog still open after `step` is rejected, so a failing step never leaves the test
// waiting. False when no dialog showed.
template <typename Dialog>
bool whileModal(const std::function<void()>& action, const std::function<void(Dialog*)>& step) {
  bool ran = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    ran = dialog != nullptr;
    if (!dialog) return;
    step(dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  timer.start(0);
  action();
  return ran;
}

// Minimizes `window` and restores it, as the task bar does. True when the window system's
// show event (a spontaneous one) reached the window on the way back, which is what a
// restored window meets.
inline bool minimizeAndRestore(QWidget* window) {
  struct Watcher : QObject {
    bool shown = false;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Show && event->spontaneous()) shown = true;
      return false;
    }
  } watcher;
  window->installEventFilter(&watcher);
  window->showMinimized();
  QCoreApplication::processEvents();
  window->showNormal();
  QCoreApplication::processEvents();
  window->removeEventFilter(&watcher);
  return watcher.shown;
}

// The panel of a main-window slot ("FrClientes"), shown and refreshed. The main window's
// own panel of that register stops following the module's writes.
template <typename Panel>
std::unique_ptr<Panel> makePanel(AppObjects& app, const QString& slot) {
  const PanelCreator create = panelCreators().value(slot);
  if (!create) return nullptr;
  std::unique_ptr<Panel> panel(qobject_cast<Panel*>(create(app, nullptr)));
  if (!panel) return nullptr;
  if (ListPanel* resident = app.principal()->panel(slot))
    QObject::disconnect(&panel->dataModule(), nullptr, resident, nullptr);
  panel->resize(640, 480);
  panel->show();
  panel->inicializa();
  return panel;
}

// One column of every row the panel lists now, in its order.
inline QStringList listed(RegisterListPanel& panel, const QString& column) {
  const db::RowSet rows = panel.dataModule().listedRows();
  QStringList values;
  for (int row = 0; row < rows.size(); ++row) values << rows.value(row, column).toString();
  return values;
}

inline void selectRow(ListGrid* grid, int row) {
  grid->setCurrentIndex(grid->model()->index(row, 0));
}

// Chooses in the panel's grid the first listed row holding `value` in `column`; false when
// no row holds it.
inline bool chooseRow(RegisterListPanel& panel, const QString& column, const QVariant& value) {
  const db::RowSet rows = panel.dataModule().listedRows();
  for (int row = 0; row < rows.size(); ++row) {
    if (rows.value(row, column).toString() != value.toString()) continue;
    selectRow(panel.grid(), row);
    return panel.dataModule().currentListRow() == row;
  }
  return false;
}

inline QStringList strings(const QVariantList& values) {
  QStringList out;
  for (const QVariant& v : values) out << v.toString();
  return out;
}

// The client form: fills what a client needs to be accepted, code aside.
inline void fillValidClient(QObject* form, const QString& name = "cliente novo") {
  type(form, "EdNome", name);
  child<LookupChooser>(form, "EdVendedor")->setKey(1);
  child<ChoiceList>(form, "CbTipo")->setCurrentIndex(0);
}

// The client form: adds a code at a represented company on the second page.
inline void addCompanyCode(QObject* form, int company, const QString& code) {
  child<LookupChooser>(form, "EdRepresentada")->setKey(company);
  type(form, "EdCod_Cliente_Representada", code);
  click(form, "BtAdicionar_Representada");
}

}  // namespace testsupport
