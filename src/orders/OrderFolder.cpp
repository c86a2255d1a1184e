/*
 * Works out where the order template and an order's files live, testing the disk afresh on each
 * call. The three file paths are all built on pastaPedidos(), so they share a folder as long as
 * its answer stays the same.
 */
#include "orders/OrderFolder.h"

#include <QDir>
#include <QFileInfo>

namespace orders {

namespace {

const QString kTemplate = QStringLiteral("padrao.htm");

}  // namespace

QString pastaPedidos(const QString& dataFolder) {
  const QDir data(dataFolder);
  const QString names[] = {QStringLiteral("pedidos"), QStringLiteral("Pedidos")};
  // With both folders present and padrao.htm only in Pedidos, this picks Pedidos.
  for (const QString& name : names)
    if (QFileInfo(data.filePath(name + '/' + kTemplate)).isFile()) return data.filePath(name);
  for (const QString& name : names)
    if (QFileInfo(data.filePath(name)).isDir()) return data.filePath(name);
  return data.filePath(names[0]);
}

QString templatePath(const QString& dataFolder) {
  return QDir(pastaPedidos(dataFolder)).filePath(kTemplate);
}

QString documentPath(const QString& dataFolder, int code, const QString& micro) {
  return QDir(pastaPedidos(dataFolder)).filePath(QString::number(code) + '_' + micro + ".htm");
}

QString pdfPath(const QString& dataFolder, int code, const QString& micro) {
  return QDir(pastaPedidos(dataFolder)).filePath(QString::number(code) + '_' + micro + ".pdf");
}

}  // namespace orders
