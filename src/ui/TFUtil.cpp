#include "ui/TFUtil.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <functional>

#include "db/BackupLock.h"
#include "db/Database.h"
#include "db/DatabaseFile.h"
#include "db/DbError.h"
#include "ui/BackupArchive.h"
#include "ui/ChoiceList.h"
#include "ui/ControlMark.h"
#include "ui/DataFolderRestore.h"
#include "ui/InputField.h"
#include "ui/KeyboardRules.h"
#include "ui/ListGrid.h"

namespace {

// Dynamic property telling the filter that a widget is a window with the conventions.
constexpr const char* kConventionsWindow = "ordaloConventionsWindow";

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Visits the controls of a window: into panels, group boxes, tab pages and scroll areas,
// but not into the inner parts of a control nor into other windows.
void forEachControl(QWidget* parent, const std::function<bool(QWidget*)>& visit) {
  for (QObject* object : parent->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow()) continue;
    if (!visit(child)) continue;
    const bool container =
        inputKindOf(child) == InputKind::None &&
        (qobject_cast<QScrollArea*>(child) || !qobject_cast<QAbstractScrollArea*>(child)) &&
        !qobject_cast<QAbstractSpinBox*>(child) && !qobject_cast<QTabBar*>(child);
    if (container) forEachControl(child, visit);
  }
}

bool isListOpen(QWidget* control) {
  auto* combo = qobject_cast<QComboBox*>(control);
  return combo && combo->view() && combo->view()->isVisible();
}

// The chooser whose drop-down list `view` is.
QComboBox* comboOfList(QObject* view) {
  for (QObject* o = view ? view->parent() : nullptr; o; o = o->parent())
    if (auto* combo = qobject_cast<QComboBox*>(o)) return combo->view() == view ? combo : nullptr;
  return nullptr;
}

void clearControl(QWidget* control) {
  if (auto* field = dynamic_cast<InputField*>(control)) {
    field->clearInput();
    return;
  }
  switch (inputKindOf(control)) {
    case InputKind::Text:
      static_cast<QLineEdit*>(control)->clear();
      break;
    case InputKind::Memo:
      if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->clear();
      if (auto* rich = qobject_cast<QTextEdit*>(control)) rich->clear();
      break;
    case InputKind::DropDown: {
      auto* combo = static_cast<QComboBox*>(control);
      combo->setCurrentIndex(-1);
      if (combo->isEditable()) combo->clearEditText();
      break;
    }
    case InputKind::CheckBox:
      static_cast<QAbstractButton*>(control)->setChecked(false);
      break;
    case InputKind::RadioButton: {
      // An exclusive radio button cannot be unchecked while exclusive.
      auto* radio = static_cast<QAbstractButton*>(control);
      QButtonGroup* group = radio->group();
      const bool groupExclusive = group && group->exclusive();
      const bool autoExclusive = radio->autoExclusive();
      if (group) group->setExclusive(false);
      radio->setAutoExclusive(false);
      radio->setChecked(false);
      radio->setAutoExclusive(autoExclusive);
      if (group) group->setExclusive(groupExclusive);
      break;
    }
    default:
      break;
  }
}

// Brings the tab page or stacked page holding `control` to the front, so it can be focused.
void showPagesOf(QWidget* control) {
  for (QWidget* page = control; page && !page->isWindow(); page = page->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    if (!stack) continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
      tabs->setCurrentWidget(page);
    else
      stack->setCurrentWidget(page);
  }
}

// Closes an open list choosing its highlighted row, as a click on the row would.
void takeHighlighted(QComboBox* combo) {
  const QModelIndex highlighted = combo->view()->currentIndex();
  combo->hidePopup();
  if (!highlighted.isValid()) return;
  combo->setCurrentIndex(highlighted.row());
  emit combo->activated(highlighted.row());
}

void moveToNextControl(QWidget* control) {
  // What Tab does: the next control in tab order of the window.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QWidget* receiver = control->focusWidget() ? control->focusWidget() : control;
  QCoreApplication::sendEvent(receiver, &tab);
}

}  // namespace

TFUtil::TFUtil() : QObject(QCoreApplication::instance()) {
  setObjectName(QStringLiteral("TFUtil"));
  // What Enter and the accelerators do holds in every window, the main window's panels too.
  KeyboardRules::install();
}

TFUtil& TFUtil::instance() {
  static QPointer<TFUtil> util;
  if (!util) util = new TFUtil;  // owned by the application object
  return *util;
}

QString TFUtil::titleOf(Kind kind) {
  switch (kind) {
    case Kind::Warning:
      return QStringLiteral("Atenção");
    case Kind::Error:
      return QStringLiteral("Erro");
    case Kind::Information:
      return QStringLiteral("Informação");
    case Kind::Confirmation:
      return QStringLiteral("Confirme");
  }
  return {};
}

bool TFUtil::Mensagem(bool condition, const QString& text, QWidget* control, Kind kind) {
  if (!condition) return condition;
  if (!text.trimmed().isEmpty()) {
    DialogService::instance().message(kind, titleOf(kind), text, DialogService::Buttons::Ok,
                                      control ? control->window() : nullptr);
  }
  if (control && isEditKind(inputKindOf(control))) {
    showPagesOf(control);
    control->setFocus(Qt::OtherFocusReason);
  }
  return condition;
}

void TFUtil::Limpa_Campos(QWidget* window) {
  if (!window) return;
  forEachControl(window, [](QWidget* control) {
    clearControl(control);
    return true;
  });
}

void TFUtil::Coloca_KeyDown(QWidget* window, QWidget* guard) {
  if (!window || (guard && mark(guard) == ControlMark::KeyboardConventions)) return;
  TFUtil& util = instance();
  window->setProperty(kConventionsWindow, true);
  window->installEventFilter(&util);
  forEachControl(window, [&util](QWidget* control) {
    const int m = mark(control);
    if (m == ControlMark::Panel) return false;  // a panel keeps its own conventions
    if (m != ControlMark::None) return true;
    setMark(control, ControlMark::KeyboardConventions);
    const InputKind kind = inputKindOf(control);
    if (kind == InputKind::None || kind == InputKind::Memo) return true;
    control->installEventFilter(&util);
    // An open list takes the keys itself: its keys go through the same rules.
    if (auto* combo = qobject_cast<QComboBox*>(control)) combo->view()->installEventFilter(&util);
    return true;
  });
}

bool TFUtil::Tab_KeyDown(QWidget* control, QKeyEvent* event) {
  if (!control || !event) return false;
  const InputKind kind = inputKindOf(control);
  const bool listOpen = isListOpen(control);
  const int key = event->key();
  if (isEnter(key)) {
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && listOpen) {
      takeHighlighted(combo);
      return true;
    }
    if (kind == InputKind::Memo) return false;  // a new line
    if (kind == InputKind::PushButton) {
      static_cast<QAbstractButton*>(control)->click();
      return true;
    }
    moveToNextControl(control);
    return true;
  }
  if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
    Fecha_Combos(control);
    // Text edits as usual; a chooser has nothing more to do with the key.
    return (kind == InputKind::Lookup || kind == InputKind::DropDown) && !listOpen;
  }
  if (key == Qt::Key_Escape) {
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && listOpen) {
      combo->hidePopup();
      if (kind == InputKind::Lookup) return true;
    }
    control->window()->close();
    return true;
  }
  return false;
}

void TFUtil::Fecha_Combos(QWidget* control) {
  if (!control || isListOpen(control)) return;
  switch (inputKindOf(control)) {
    case InputKind::Lookup:
    case InputKind::DropDown:
      clearControl(control);
      break;
    default:
      break;
  }
}

void TFUtil::Fecha_Grid(ListGrid* grid) {
  if (!grid) return;
  try {
    grid->detachData();
  } catch (...) {
  }
}

void TFUtil::Abre_Grid(ListGrid* grid) {
  if (!grid) return;
  try {
    grid->attachData();
  } catch (...) {
  }
}

bool TFUtil::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (QComboBox* combo = comboOfList(watched)) {
    // Qt's list acts on Enter and Escape before they arrive as key presses; keep them for
    // the rules below, which need to see the list still open.
    if (type == QEvent::ShortcutOverride) {
      if (!(key->key() == Qt::Key_Escape || isEnter(key->key())) || !isListOpen(combo))
        return false;
      event->accept();
      return true;
    }
    return Tab_KeyDown(combo, key);
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || type != QEvent::KeyPress) return false;
  if (widget->isWindow()) {
    // The window's own handler does nothing; it only keeps Qt's dialogs from taking Enter
    // for a default button and Escape for cancel, as no window here has either.
    if (!widget->property(kConventionsWindow).toBool()) return false;
    if (isEnter(key->key())) {
      // A button the conventions leave alone (a server-only one, or one inside a panel)
      // lets Enter through to here: a focused button is still pressed by it.
      auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
      if (button && button->window() == widget && inputKindOf(button) == InputKind::PushButton &&
          button->isEnabled())
        button->click();
      return true;
    }
    return key->key() == Qt::Key_Escape;
  }
  return Tab_KeyDown(widget, key);
}

// Backup and restore -------------------------------------------------------------------

namespace {

bool askYesNo(const QString& text) {
  return DialogService::instance().message(
             DialogService::Kind::Warning, TFUtil::titleOf(DialogService::Kind::Warning), text,
             DialogService::Buttons::YesNo) == DialogService::Button::Yes;
}

}  // namespace

int TFUtil::Faz_Backup(db::Database& database, const QString& dataFolder, bool databaseOnly,
                       const QDate& today) {
  // The replace question below is the only one: the dialog must not ask it first.
  QString chosen = DialogService::instance().saveFileName(
      QStringLiteral("Salvar Cópia de Segurança"),
      QDir::home().filePath(backup::proposedName(applicationTitle(), today)),
      QStringLiteral("Arquivos de ZIP (*.zip)"), nullptr, DialogService::Overwrite::CallerAsks);
  if (chosen.isEmpty()) return 0;
  if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".zip");
  if (QFileInfo::exists(chosen) &&
      !askYesNo(QStringLiteral("Já existe um arquivo chamado \"") + QFileInfo(chosen).fileName() +
                QStringLiteral("\". Deseja substituir o arquivo existente?")))
    return 0;
  int stored = 0;
  QString reason;
  try {
    // A copy that died under the engine's backup lock left it held: no copy is whole until
    // it is ended.
    switch (db::backuplock::endStalled(database)) {
      case db::backuplock::Found::Ended:
        Mensagem(true, db::backuplock::kEndedNotice, nullptr, Kind::Information);
        break;
      case db::backuplock::Found::CopyRunning:
        throw db::DbError(db::DbError::Kind::Other,
                          QStringLiteral("Outra estação está fazendo uma cópia de segurança "
                                         "agora; tente de novo daqui a alguns minutos."));
      case db::backuplock::Found::Nothing:
        break;
    }
    stored = backup::saveDataFolder(database, dataFolder, chosen, databaseOnly);
    if (stored == 0) reason = QStringLiteral("Não foi possível gravar o arquivo ") + chosen + '.';
  } catch (const db::DbError& e) {
    stored = 0;
    reason = e.text();
  }
  try {
    database.close();
  } catch (const db::DbError&) {
  }
  if (stored > 0) {
    Mensagem(true, QStringLiteral("Cópia de segurança realizada com sucesso."), nullptr,
             Kind::Information);
    return 2;
  }
  Mensagem(true, QStringLiteral("Erro ao realizar a cópia de segurança.") + '\n' + reason, nullptr,
           Kind::Error);
  return 1;
}

int TFUtil::Restaurar_Backup(db::Database& database, const QString& dataFolder) {
  const QString chosen = DialogService::instance().openFileName(
      QStringLiteral("Restaurar Cópia de Segurança"),
      QDir::home().filePath(QStringLiteral("Backup_") + applicationTitle() +
                            QStringLiteral(".zip")),
      QStringLiteral("Arquivos ZIP (*.zip)"));
  if (chosen.isEmpty()) return 0;
  if (!QFileInfo(chosen).isFile()) {
    Mensagem(true, QStringLiteral("Arquivo inexistente."), nullptr, Kind::Error);
    return 0;
  }
  if (!askYesNo(QStringLiteral("Esta operação irá sobrescrever todos os dados existentes no "
                               "sistema. Você realmente deseja realizar esta operação?")))
    return 0;
  // Replacing a file the server holds open for another station would corrupt it.
  int others = 0;
  bool opened = true;
  try {
    others = db::databasefile::otherAttachments(database);
  } catch (const db::DbError&) {
    opened = false;  // a database that does not open is held by no one through us
  }
  if (others > 0) {
    Mensagem(true,
             QStringLiteral("A cópia de segurança não pode ser restaurada enquanto outras "
                            "estações estão usando a base de dados. Feche o Ordalo nas outras "
                            "estações e tente novamente."),
             nullptr, Kind::Error);
    return 1;
  }
  const backup::RestoreOutcome outcome =
      backup::restoreDataFolder(database, opened, dataFolder, chosen);
  try {
    database.close();
  } catch (const db::DbError&) {
  }
  if (!outcome.restored) {
    Mensagem(true,
             QStringLiteral("Erro ao realizar a restauração da cópia de segurança.") + '\n' +
                 outcome.reason,
             nullptr, Kind::Error);
    return 1;
  }
  Mensagem(true, QStringLiteral("Cópia de segurança restaurada com sucesso."), nullptr,
           Kind::Information);
  return 2;
}
