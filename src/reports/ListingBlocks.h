#pragma once

#include <QList>

#include "reports/ListingLayout.h"

// The blocks and column sets that several register listings print alike.
namespace listing {

// The client's block: with `full`, the seller, birth-date and Suframa rows too (the clients
// listing); without, as the sellers listing prints a seller's clients.
QList<BlockRow> clientBlock(bool full);

// Name, establishment address and phone, and CGC of a company or person: the columns of
// every reduced listing ("Nome" prints `nameColumn`).
QList<Column> reducedColumns(const QString& nameColumn = QStringLiteral("nome"));

// The block of a represented company or carrier: name, address, phones, e-mail, page and
// registrations.
QList<BlockRow> companyBlock();
// The company block and the represented company's three managers.
QList<BlockRow> representedBlock();

}  // namespace listing
