#pragma once

#include <QString>

// The folder of the order template and of the order documents, under the data folder. Its
// name is "pedidos"; an installation whose folder is named "Pedidos" keeps it.
namespace orders {

// The folder's path, without a trailing '/': the first of "pedidos" and "Pedidos" that holds
// the template, else the first that exists, else "pedidos" (not created here).
QString pastaPedidos(const QString& dataFolder);

// The template's path in that folder.
QString templatePath(const QString& dataFolder);

// The document of an order: "125_1.htm" for order 125 of station 1.
QString documentPath(const QString& dataFolder, int code, const QString& micro);
// The same document as a PDF, beside it: "125_1.pdf".
QString pdfPath(const QString& dataFolder, int code, const QString& micro);

}  // namespace orders
