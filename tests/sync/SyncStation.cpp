/*
 * Starts an office station with a notebook database beside it and builds the insert statements for
 * test orders and their items. The constructor writes both configuration files before creating the
 * application objects, ends the process unless they start in Server mode, and clears the start-up
 * dialogs.
 */
#include "SyncStation.h"

#include <QtTest/QTest>

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace testsupport {

SyncStation::SyncStation(const QString& notebookDatabase) {
  office = folder.officeDatabase();
  notebook = notebookDatabase.isEmpty() ? folder.notebookDatabase() : notebookDatabase;
  folder.write("config.ini", {office, "micro=1", folder.officeFolder() + "/"});
  folder.write("nconfig.ini", {notebook, "micro=7", folder.notebookFolder() + "/"});
  app_ = folder.objects();
  if (!app_->create()) qFatal("the station did not start");
  if (app_->station().mode != StationMode::Server) qFatal("the station is not server-connected");
  dialogs.clear();
}

SyncStation::~SyncStation() { app_.reset(); }

// `billing` goes in unquoted so that null works; a date must bring its own quotes, as in
// "'2014-03-10'". Code 12 also yields 'OC-12' and 'R-12'.
QString orderInsert(int code, const QString& micro, const QString& billing,
                    const QString& exportado) {
  return QString(
             "insert into pedidos (cod_pedido, micro, ordem, cod_cliente, cod_representada, "
             "cod_transportadora, cod_vendedor, condicao, comentario, faturamento, "
             "num_pedido_representada, num_grupo, num_pedido_grupo, data_fatura, data, exportado) "
             "values (%1, '%2', 'OC-%1', 3, 4, 5, 6, '30/60 DIAS', 'ENTREGAR PELA MANHA %1', 'N', "
             "'R-%1', -1, 0, %3, '2014-03-05 10:20:30', '%4')")
      .arg(code)
      .arg(micro, billing, exportado);
}

// Code and micro tie the item to its order. The calls to arg() fill the lowest marker left, so
// their order matters, and %3 puts the product into the model too. Numbers keep six significant
// digits: 12345.67 becomes 12345.7.
QString itemInsert(int code, const QString& micro, int product, double price, double quantity) {
  return QString(
             "insert into items_pedidos (cod_pedido, micro, cod_produto, preco, ipi, quantidade, "
             "desconto, desconto2, desconto3, desconto4, desconto5, comissao, comissao_vendedor, "
             "embalagem, unidade, modelo) values (%1, '%2', %3, %4, 5, %5, 10, 2, 0, 0, 0, 7, 3, "
             "12, 'CX', 'MOD-%3')")
      .arg(code)
      .arg(micro)
      .arg(product)
      .arg(price)
      .arg(quantity);
}

}  // namespace testsupport
