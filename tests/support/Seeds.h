#pragma once

#include <QString>
#include <QStringList>

// Named seeds: the rows several tests start from, so that each set is written once. Each is a
// list of statements for TestStation's options, TestStation::run or runSql; a test adds its
// own rows after them.

namespace testsupport::seed {

// Typing an order: seller 1 "VENDEDOR UM" (7 %), company 1 ALFA, carrier 1, client 1
// "ATACADO LTDA" (wholesale, seller 1), and ALFA's product 1 P1 "PARAFUSO" (CX of 6, 10,00,
// retail 12,00, 3 % commission, 5 % IPI).
QStringList orderDesk();

// The order document: companies ALFA (1, with an e-mail), BETA (2, a blank e-mail) and GAMA
// (3, with an e-mail), carrier "TRANSPORTES RÁPIDO", seller "VENDEDOR", client 1 whose name
// has accents and markup characters and whose CNPJ is of the new kind, with letters; ALFA's
// products C-1 CAMISA, A-1 ARRUELA and B-1 BOTAO.
QStringList orderDocuments();

// Sales by seller and company: sellers 1 "ANA VENDAS" and 2 "BRUNO VENDAS", companies 1 ACME
// and 2 BRAVO, carrier 1 "TRANS RAPIDO", and ACME's product 1 A-1 "MARTELO".
QStringList sales();

}  // namespace testsupport::seed

namespace testsupport {

// An order of station `micro`, of client 3, company 4, carrier 5 and seller 6, not
// exported unless `exportado` says so, with a billing date when given.
QString orderInsert(int code, const QString& micro, const QString& billing = "null",
                    const QString& exportado = "N");
// An item of that order.
QString itemInsert(int code, const QString& micro, int product, double price, double quantity);

// A file of the source tree's data folder (the shipped order template is
// "pedidos/padrao.htm"); the tests learn where the tree is from CTest.
QString shippedData(const QString& relative);

// The program built at `built`, placed in `folder` under its own name (linked there, or copied
// where a link cannot be made), as an installation places it beside its configuration; its
// path, or empty when it could not be placed.
QString placeProgram(const QString& built, const QString& folder);

}  // namespace testsupport
