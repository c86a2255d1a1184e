#include "sync/NotebookRefresh.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "db/Database.h"
#include "db/DatabaseFile.h"
#include "db/DbError.h"
#include "ui/DialogService.h"
#include "ui/TFUtil.h"

namespace {

void closeQuietly(db::Database& database) {
  try {
    database.close();
  } catch (const db::DbError&) {
  }
}

}  // namespace

NotebookRefresh::NotebookRefresh(db::Database& office, db::Database& notebook, QString officeFolder,
                                 QString notebookFolder)
    : removeFile([](const QString& path) { return QFile::remove(path); }),
      office_(office),
      notebook_(notebook),
      officeFolder_(std::move(officeFolder)),
      notebookFolder_(std::move(notebookFolder)) {}

NotebookRefresh::Result NotebookRefresh::run() {
  const DialogService::Button answer = DialogService::instance().message(
      DialogService::Kind::Confirmation, TFUtil::titleOf(DialogService::Kind::Confirmation),
      QStringLiteral("Esta operação irá sobrescrever a base localizada no notebook pela base "
                     "localizada no servidor, você realmente deseja continuar?"),
      DialogService::Buttons::YesNo);
  if (answer != DialogService::Button::Yes) return Result::Cancelled;
  closeQuietly(notebook_);
  closeQuietly(office_);
  if (!replaceNotebookFile()) {
    closeQuietly(office_);
    TFUtil::Mensagem(true, QStringLiteral("Falha ao realizar atualização da base de dados."),
                     nullptr, DialogService::Kind::Error);
    return Result::Failed;
  }
  office_.open();
  TFUtil::Mensagem(true, QStringLiteral("Atualização da base concluída com sucesso."), nullptr,
                   DialogService::Kind::Information);
  return Result::Done;
}

bool NotebookRefresh::replaceNotebookFile() {
  safetyCopy_.clear();
  const QString target = db::databasefile::pathIn(notebookFolder_);
  // 1. The safety copy, in a folder of this user alone; kept when anything fails after it.
  QTemporaryDir safetyDir;
  if (!safetyDir.isValid()) return false;
  const QString safety = safetyDir.filePath(db::databasefile::kName);
  if (!QFileInfo(target).isFile() || !db::databasefile::copyFile(target, safety)) return false;
  safetyDir.setAutoRemove(false);
  safetyCopy_ = safety;

  // 2. A whole copy of the office database, beside the notebook's file, before that is
  // touched: a missing or busy office file leaves the notebook's file as it was.
  QTemporaryFile staged(QDir(notebookFolder_).filePath(QStringLiteral(".base.gdb.XXXXXX")));
  if (!staged.open()) return false;
  staged.close();
  try {
    db::databasefile::copyConsistent(office_, db::databasefile::pathIn(officeFolder_),
                                     staged.fileName());
  } catch (const db::DbError&) {
    return false;
  }
  closeQuietly(office_);

  // 3. Out with the notebook's file, in with the copy; the safety copy puts it back.
  if (!removeFile(target)) return false;
  if (!db::databasefile::replaceFile(staged.fileName(), target)) {
    if (db::databasefile::copyFile(safety, target))
      QFile::setPermissions(target, QFileInfo(safety).permissions());
    return false;
  }
  QFile::setPermissions(target, QFileInfo(safety).permissions());
  safetyDir.remove();
  safetyCopy_.clear();
  return true;
}
