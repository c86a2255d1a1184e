#include "app/StationSetup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <stdexcept>

#include "app/StationConfig.h"
#include "db/NewDatabase.h"
#include "db/SafeFile.h"
#include "labels/LabelSheet.h"
#include "orders/OrderFolder.h"

namespace {

[[noreturn]] void fail(const QString& reason) { throw std::runtime_error(reason.toStdString()); }

void makeFolder(const QString& path, const StationSetup::Report& say) {
  if (QFileInfo(path).isDir()) return;
  if (!QDir().mkpath(path)) fail("cannot create the folder " + path);
  say("created " + path + "/");
}

// SHA-256 of order templates shipped by earlier versions. An installed template that still
// reads as one of them was never edited by its user and is replaced by the current one.
const char* const kEarlierTemplates[] = {
    "36163d322325463baf62218a4c27f0e4fb1b14c9fe2cb885e2ae850b5a63655e",
    // The one before the PDF: its labels were blocks, which the PDF's layout puts on the value's
    // line.
    "a876a052868bd316e00dc6ca45ab36572c431ff471f5db5b3167276c43ef0f09",
};

bool isEarlierTemplate(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray sum = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
  for (const char* earlier : kEarlierTemplates)
    if (sum.toHex() == earlier) return true;
  return false;
}

void writeNew(const QString& path, const QStringList& lines, const StationSetup::Report& say) {
  if (!StationConfig::writeLines(path, lines)) fail("cannot write " + path);
  say("created " + path);
}

}  // namespace

void StationSetup::create(const QString& installDir, const QString& dataDir,
                          const QString& templateDir, const Report& report) {
  const Report say = report ? report : [](const QString&) {};
  const QString install = QDir(installDir).absolutePath();
  const QString data = QDir(dataDir).absolutePath();
  const QString templates = QDir(templateDir).absolutePath();
  // The folder is "pedidos"; one named "Pedidos" is kept.
  const QString orderTemplate = orders::templatePath(data);
  const QString templateSource = QDir(templates).filePath("pedidos/padrao.htm");
  // Checked first, so that a wrong template folder leaves nothing half made.
  if (!QFile::exists(orderTemplate) && !QFile::exists(templateSource))
    fail("the order template " + templateSource + " does not exist");
  makeFolder(install, say);
  makeFolder(data, say);

  const QString database = QDir(data).filePath("base.gdb");
  if (!QFile::exists(database)) {
    // The embedded engine checks no password; a server would want SYSDBA's.
    try {
      db::createSchemaDatabase(database, "SYSDBA", "masterkey");
    } catch (...) {
      // A half-made database would be kept by every later run.
      QFile::remove(database);
      throw;
    }
    say("created " + database);
  }

  if (QFile::exists(orderTemplate) && QFile::exists(templateSource) &&
      isEarlierTemplate(orderTemplate)) {
    if (!QFile::remove(orderTemplate)) fail("cannot replace " + orderTemplate);
    say("replacing " + orderTemplate + " of an earlier version");
  }
  if (!QFile::exists(orderTemplate)) {
    makeFolder(orders::pastaPedidos(data), say);
    QFile source(templateSource);
    QString error;
    if (!source.open(QIODevice::ReadOnly) ||
        !db::safefile::write(orderTemplate, source.readAll(), &error))
      fail("cannot copy " + templateSource + " to " + orderTemplate + ' ' + error);
    say("created " + orderTemplate);
  }

  const QString labels = QDir(data).filePath("etiquetas.ini");
  if (!QFile::exists(labels)) writeNew(labels, labels::LabelSheet::standard().toLines(), say);

  const QString config = QDir(install).filePath(StationConfig::kConfigFile);
  if (!QFile::exists(config)) writeNew(config, {database, "micro=1", data + '/'}, say);
}
