/*
 * Drives a register's list: turns the filter fields into conditions, has the module run the query,
 * and opens the edit form, a deletion or a mail for the current row. Filter changes, Enter and the
 * module's refresh request end in refresh(), which asks the derived panel for buildFilter() and
 * buildOrder(). setUpPanel() has to run before the first refresh, since the grid and the total
 * label are used there without a null check.
 */
#include "ui/RegisterListPanel.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <algorithm>

#include "db/Latin1.h"
#include "db/Station.h"
#include "ui/ControlMark.h"
#include "ui/DialogService.h"
#include "ui/EditForm.h"
#include "ui/ListGrid.h"
#include "ui/LookupChooser.h"
#include "ui/QueryTableModel.h"
#include "ui/ShellService.h"
#include "ui/TFUtil.h"

RegisterListPanel::RegisterListPanel(const Station& station, db::DataModule& module,
                                     QWidget* parent)
    : ListPanel(parent), station_(station), module_(module) {
  // The main window's keyboard conventions leave a panel alone: it has its own keys.
  setMark(this, ControlMark::Panel);
  // A refresh asked for by the module takes the variant that swallows exceptions, so a failing
  // list query does not escape from the slot.
  connect(&module_, &db::DataModule::panelRefreshRequested, this,
          &RegisterListPanel::refreshAfterWrite);
}

// Meant to be called once per panel: the connections are not unique, so a second call would make
// each click run its action twice. BtAlterarClick and BtExcluirClick are virtual, so a derived
// panel's override is what a click runs.
void RegisterListPanel::setUpPanel(ListGrid* grid, QLabel* lbTotal, const GridLayout& columns,
                                   QAbstractButton* insert, QAbstractButton* alter,
                                   QAbstractButton* remove, QAbstractButton* email) {
  grid_ = grid;
  lbTotal_ = lbTotal;
  remove_ = remove;
  module_.showListIn(*grid_);
  grid_->setBuiltInLayout(columns);
  grid_->installEventFilter(this);
  connect(grid_, &QAbstractItemView::doubleClicked, this, &RegisterListPanel::BtAlterarClick);
  connect(insert, &QAbstractButton::clicked, this, &RegisterListPanel::BtInserirClick);
  connect(alter, &QAbstractButton::clicked, this, &RegisterListPanel::BtAlterarClick);
  connect(remove, &QAbstractButton::clicked, this, &RegisterListPanel::BtExcluirClick);
  if (email) connect(email, &QAbstractButton::clicked, this, &RegisterListPanel::BtEmailClick);
  applyNotebookRule(station_, this);
}

void RegisterListPanel::addTextFilter(QLineEdit* field) {
  filters_.append(field);
  field->installEventFilter(this);
}

void RegisterListPanel::addLookupFilter(LookupChooser* field) {
  filters_.append(field);
  field->installEventFilter(this);
  connect(field, &LookupChooser::keyChanged, this, [this] { refresh(); });
}

void RegisterListPanel::addToggleFilter(QAbstractButton* field) {
  filters_.append(field);
  field->installEventFilter(this);
  connect(field, &QAbstractButton::toggled, this, [this] { refresh(); });
}

void RegisterListPanel::showEvent(QShowEvent* event) {
  ListPanel::showEvent(event);
  applyNotebookRule(station_, this);  // the station mode may be decided after the panel was built
}

QString RegisterListPanel::containsCondition(const QString& column, const QString& text) {
  return QStringLiteral(" and ") + column + QStringLiteral(" like ") +
         db::QuotedStr(QLatin1Char('%') + text + QLatin1Char('%'));
}

// The length counts database bytes, not QChars: the pattern %abc% gives varchar(5). An empty
// pattern would give varchar(0), which SQL does not accept, so 1 is the least. `column` and `name`
// go into the SQL as they are; only the pattern is bound.
QString RegisterListPanel::likeParameter(const QString& column, const QString& name,
                                         const QString& pattern, QVariantMap& values) {
  const qsizetype length = db::latin1::bytes(pattern).size();
  values.insert(name, pattern);
  return QStringLiteral(" and %1 like cast(:%2 as varchar(%3))")
      .arg(column, name, QString::number(std::max<qsizetype>(length, 1)));
}

void RegisterListPanel::refresh() {
  total_ = 0;
  lbTotal_->setText(QStringLiteral("0"));
  TFUtil::Fecha_Grid(grid_);
  // Runs on every way out. On success the grid reopens after setKnownRowCount(), with the count
  // already set; if building the filter or the query throws, it still reopens, with the total left
  // at 0.
  auto attach = qScopeGuard([this] { TFUtil::Abre_Grid(grid_); });
  filter_ = buildFilter();
  order_ = buildOrder();
  total_ = module_.refreshList(filter_, order_);
  lbTotal_->setText(QString::number(total_));
  // The grid measures the whole list from the start; rows still come as they are shown.
  grid_->queryModel()->setKnownRowCount(total_);
}

void RegisterListPanel::refreshAfterWrite() {
  try {
    refresh();
  } catch (...) {
    // The write stands; the list shows it at the next refresh.
  }
}

void RegisterListPanel::BtInserirClick() {
  EditForm& form = editForm();
  form.setMode(EditForm::Mode::Insert);
  form.setExterno(false);
  form.exec();
}

void RegisterListPanel::BtAlterarClick() {
  if (listEmpty()) return;
  EditForm& form = editForm();
  // station_ is a reference, so the mode in force at the click counts.
  form.setMode(station_.notebook ? EditForm::Mode::View : EditForm::Mode::Alter);
  form.Carrega_Campos(false, module_.currentKey(), module_.currentRow());
  form.exec();
}

void RegisterListPanel::BtExcluirClick() {
  if (listEmpty()) return;
  // Read once, so that the key checked and the key removed are the same even if the current row
  // moves meanwhile.
  const int key = module_.currentKey();
  // The first check that finds the key ends the deletion before any confirmation is asked; key 42
  // is looked up as the text "42".
  for (const ReferenceCheck& check : referenceChecks()) {
    if (check.module->Verifica_Campo_Duplicado(check.column, QString::number(key), -1)) {
      inform(check.message);
      return;
    }
  }
  if (!confirm(deleteConfirmation())) return;
  module_.remove(true, true, key);
}

void RegisterListPanel::BtEmailClick() {
  if (listEmpty()) return;
  ShellService::instance().open(
      QStringLiteral("mailto:") + module_.currentRow().value(emailColumn()).toString(), this);
}

bool RegisterListPanel::confirm(const QString& text) {
  using DS = DialogService;
  return DS::instance().message(DS::Kind::Confirmation, TFUtil::titleOf(DS::Kind::Confirmation),
                                text, DS::Buttons::YesNo, this) == DS::Button::Yes;
}

void RegisterListPanel::inform(const QString& text) {
  using DS = DialogService;
  DS::instance().message(DS::Kind::Information, TFUtil::titleOf(DS::Kind::Information), text,
                         DS::Buttons::Ok, this);
}

bool RegisterListPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return ListPanel::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (watched == grid_) {
    // The key follows the button's state: where the button is disabled, Delete starts no deletion.
    if (key == Qt::Key_Delete && remove_ && remove_->isEnabled()) {
      BtExcluirClick();
      return true;
    }
    return false;
  }
  auto* field = qobject_cast<QWidget*>(watched);
  if (!field || !filters_.contains(field)) return ListPanel::eventFilter(watched, event);
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    refresh();
    return true;
  }
  if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
    auto* lookup = qobject_cast<LookupChooser*>(field);
    // Either key clears a closed lookup. With its list open, and in text fields, the key falls
    // through to the widget for normal editing.
    if (lookup && !lookup->isListOpen()) {
      TFUtil::Fecha_Combos(lookup);  // its change refreshes the list
      return true;
    }
  }
  return false;
}
