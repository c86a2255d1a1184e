/*
 * Overwrites the notebook's database file with a copy of the office's after asking the user. run()
 * goes through refusal(), confirmed() and replaceNotebookFile() in that order: the first only
 * looks at folders and files, the second counts the orders that would be lost, the third changes
 * files. Both connections are closed before any file changes, and office_ is opened again only on
 * success. Failures travel as text, with empty meaning success, and safetyCopy_ tells run()
 * whether the message can name a safety copy.
 */
#include "sync/NotebookRefresh.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>

#include "db/Database.h"
#include "db/DatabaseFile.h"
#include "db/DbError.h"
#include "sync/UnexportedOrders.h"
#include "ui/DialogService.h"
#include "ui/TFUtil.h"

namespace {

const QString kQuestion = QStringLiteral(
    "Esta operação irá sobrescrever a base localizada no notebook pela base "
    "localizada no servidor, você realmente deseja continuar?");
const QString kOverwrite = QStringLiteral(
    "Esta operação irá sobrescrever a base localizada no notebook pela base "
    "localizada no servidor.");
const QString kFailed = QStringLiteral("Falha ao realizar atualização da base de dados.");
const QString kNotRefreshed = QStringLiteral("A base do notebook não foi atualizada: ");

// Swallows the error so that a connection that fails to close neither stops the refresh nor hides
// the failure being reported.
void closeQuietly(db::Database& database) {
  try {
    database.close();
  } catch (const db::DbError&) {
  }
}

// A data folder that names no folder of its own: empty, or relative to wherever the program
// happens to run.
bool unusableFolder(const QString& folder) {
  // Trimmed first, so a line holding only blanks counts as empty.
  const QString trimmed = folder.trimmed();
  return trimmed.isEmpty() || QDir::isRelativePath(trimmed);
}

bool sameFolder(const QString& a, const QString& b) {
  // canonicalFilePath() resolves links but is empty for a path that does not exist. The cleaned
  // texts are compared then, so "/data/x/../nb" still equals "/data/nb".
  const QString ca = QFileInfo(a).canonicalFilePath();
  const QString cb = QFileInfo(b).canonicalFilePath();
  if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
  return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// One file under two names (a link, a second mount of one folder).
bool sameFile(const QString& a, const QString& b) {
  // An inode number is unique only within its device, so both must match. If either file is
  // missing, stat fails and the answer is false.
  struct stat sa {};
  struct stat sb {};
  return stat(QFile::encodeName(a).constData(), &sa) == 0 &&
         stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

QString ordersLost(int count) {
  if (count == 1)
    return QStringLiteral(
        "1 pedido deste notebook ainda não foi exportado e será perdido. Para guardá-lo, "
        "responda Não e exporte os pedidos antes.");
  return QStringLiteral(
             "%1 pedidos deste notebook ainda não foram exportados e serão perdidos. Para "
             "guardá-los, responda Não e exporte os pedidos antes.")
      .arg(count);
}

}  // namespace

// The replaceFile member serves only the final rename. The safety copy calls
// db::databasefile::replaceFile directly, so a substitute put here does not affect it. Both
// databases are held by reference and must outlive this object.
NotebookRefresh::NotebookRefresh(db::Database& office, db::Database& notebook, QString officeFolder,
                                 QString notebookFolder)
    : replaceFile(db::databasefile::replaceFile),
      office_(office),
      notebook_(notebook),
      officeFolder_(std::move(officeFolder)),
      notebookFolder_(std::move(notebookFolder)) {}

NotebookRefresh::Result NotebookRefresh::run() {
  // Forgets the copy named by an earlier run, so a refusal or a No now leaves safetyCopy() empty.
  safetyCopy_.clear();
  if (const QString why = refusal(); !why.isEmpty()) {
    TFUtil::Mensagem(true, why, nullptr, DialogService::Kind::Error);
    return Result::Refused;
  }
  // Taken before confirmed(), which opens the notebook's database and would make the answer always
  // yes.
  const bool notebookWasOpen = notebook_.isConnected();
  if (!confirmed()) {
    // The count opened the notebook's database; a No leaves the connections as they were.
    if (!notebookWasOpen) closeQuietly(notebook_);
    return Result::Cancelled;
  }
  // A connection left open would go on using the old file after the rename has put another one
  // under its name.
  closeQuietly(notebook_);
  closeQuietly(office_);
  if (const QString why = replaceNotebookFile(); !why.isEmpty()) {
    // The copy works through office_, and a failed copy returns before replaceNotebookFile()
    // closes it again.
    closeQuietly(office_);
    QString text = kFailed + QLatin1Char('\n') + why +
                   QStringLiteral("\nA base do notebook não foi alterada.");
    if (!safetyCopy_.isEmpty())
      text += QStringLiteral("\nUma cópia de segurança dela ficou em %1.")
                  .arg(QDir::toNativeSeparators(safetyCopy_));
    TFUtil::Mensagem(true, text, nullptr, DialogService::Kind::Error);
    return Result::Failed;
  }
  office_.open();
  TFUtil::Mensagem(true, QStringLiteral("Atualização da base concluída com sucesso."), nullptr,
                   DialogService::Kind::Information);
  return Result::Done;
}

// Returns the reason not to start, or an empty text to go on. Blank and relative folders are ruled
// out first, so two blank entries are reported as blank and not as the same folder.
QString NotebookRefresh::refusal() const {
  if (unusableFolder(notebookFolder_))
    return kNotRefreshed + QStringLiteral(
                               "a pasta de dados do notebook (linha 3 do arquivo nconfig.ini) está "
                               "vazia ou não é um caminho completo. Informe nessa linha a pasta da "
                               "base do notebook e tente de novo.");
  if (unusableFolder(officeFolder_))
    return kNotRefreshed + QStringLiteral(
                               "a pasta de dados do servidor (linha 3 do arquivo config.ini) está "
                               "vazia ou não é um caminho completo. Informe nessa linha a pasta da "
                               "base do servidor e tente de novo.");
  // Replacing the office's own file would take the database the server is serving away.
  if (sameFolder(officeFolder_, notebookFolder_) ||
      sameFile(db::databasefile::pathIn(officeFolder_), db::databasefile::pathIn(notebookFolder_)))
    return kNotRefreshed +
           QStringLiteral(
               "a pasta de dados do notebook (linha 3 do arquivo nconfig.ini) é a "
               "mesma do servidor (linha 3 do arquivo config.ini), e a base do "
               "servidor seria apagada. Informe no arquivo nconfig.ini a pasta da base "
               "do notebook e tente de novo.");
  return {};
}

// A count of zero asks the plain question. Orders at risk, or a count that failed, add a warning
// and make No the default button, so a hasty Enter does not discard orders. A failed count does
// not forbid the refresh; the user decides.
bool NotebookRefresh::confirmed() {
  QString text = kQuestion;
  DialogService::Buttons buttons = DialogService::Buttons::YesNo;
  try {
    if (const int lost = unexportedOrders(notebook_, office_); lost > 0) {
      text = kOverwrite + QStringLiteral("\n\n") + ordersLost(lost) +
             QStringLiteral("\n\nVocê realmente deseja continuar?");
      buttons = DialogService::Buttons::YesNoDefaultNo;
    }
  } catch (const db::DbError& e) {
    text = kOverwrite +
           QStringLiteral(
               "\n\nNão foi possível verificar se há pedidos deste notebook ainda não "
               "exportados, que seriam perdidos.\n\nVocê realmente deseja continuar?"
               "\n\n") +
           e.text();
    buttons = DialogService::Buttons::YesNoDefaultNo;
  }
  return DialogService::instance().message(DialogService::Kind::Confirmation,
                                           TFUtil::titleOf(DialogService::Kind::Confirmation), text,
                                           buttons) == DialogService::Button::Yes;
}

// The target is touched only by the last rename, so each earlier return leaves the notebook's
// database as it was. The temporary files are made in the target's folder, which keeps each rename
// within one folder.
QString NotebookRefresh::replaceNotebookFile() {
  const QDir folder(notebookFolder_);
  const QString target = db::databasefile::pathIn(notebookFolder_);
  // Only an existing database is replaced; the refresh does not create the first one.
  if (!QFileInfo(target).isFile())
    return QStringLiteral("A base do notebook não foi encontrada em %1.")
        .arg(QDir::toNativeSeparators(target));

  // 1. The safety copy, beside the notebook's file: written under a passing name and renamed,
  // so an old copy (or a link planted there) is replaced, never written through.
  const QString safety = folder.filePath(kSafetyName);
  {
    // QTemporaryFile fills in the XXXXXX with a unique name and deletes the file when the block
    // ends. A half-written copy therefore does not stay behind, and after the rename nothing is
    // left under that name.
    QTemporaryFile partial(folder.filePath(QStringLiteral(".base_anterior.gdb.XXXXXX")));
    bool made = partial.open();
    partial.close();
    // The && order matters: the old safety copy is replaced only once the new one has been written
    // completely.
    made = made && db::databasefile::copyFile(target, partial.fileName()) &&
           db::databasefile::replaceFile(partial.fileName(), safety);
    if (!made)
      return QStringLiteral(
                 "Não foi possível fazer a cópia de segurança da base do notebook em "
                 "%1.")
          .arg(QDir::toNativeSeparators(safety));
  }
  QFile::setPermissions(safety, QFileInfo(target).permissions());  // not those of an old copy
  // From here on, a failure message names this copy.
  safetyCopy_ = safety;

  // 2. A whole copy of the office database beside the notebook's file: a missing or busy
  // office file leaves the notebook's file as it was.
  const QString source = db::databasefile::pathIn(officeFolder_);
  // Removed by its destructor on each failing return below; on success the rename has already
  // taken it away.
  QTemporaryFile staged(folder.filePath(QStringLiteral(".base.gdb.XXXXXX")));
  if (!staged.open())
    return QStringLiteral("Não foi possível criar a nova base na pasta do notebook (%1): %2")
        .arg(QDir::toNativeSeparators(notebookFolder_), staged.errorString());
  staged.close();
  try {
    db::databasefile::copyConsistent(office_, source, staged.fileName());
  } catch (const db::DbError& e) {
    return QStringLiteral(
               "Não foi possível copiar a base do servidor (%1) para a pasta do "
               "notebook.\n%2")
        .arg(QDir::toNativeSeparators(source), e.text());
  }
  // The copy is finished, so the office connection is not kept through the rename; run() opens it
  // again afterwards.
  closeQuietly(office_);

  // 3. One rename puts the copy in place of the notebook's file.
  if (!replaceFile(staged.fileName(), target))
    return QStringLiteral("Não foi possível pôr a nova base no lugar da base do notebook (%1).")
        .arg(QDir::toNativeSeparators(target));
  // Reached only with the new database in place. A failed rename returns above and keeps the
  // safety copy.
  QFile::remove(safety);
  safetyCopy_.clear();
  return {};
}
