#pragma once

#include <functional>

#include "db/DataModule.h"

// Data module of the orders: their list and checks here; the order form writes them.
// It also owns the export source, the notebook's own database seen from the office.
class TDmPedidos : public db::DataModule {
  Q_OBJECT
 public:
  // `notebookLines` gives the lines of nconfig.ini, read just before every connection of
  // the export source.
  TDmPedidos(db::WorkingDatabase& wdb, std::function<QStringList()> notebookLines,
             QObject* parent = nullptr);

  db::Database Db_Exportar;
  db::Transaction Trans_Exportar;

  // The list keeps the selected order by its code.
  int Atualiza_Lista_Pedidos(const QString& filter, const QString& order) {
    return refreshList(filter, order);
  }

  void Db_ExportarBeforeConnect(db::Database& database);

 private:
  std::function<QStringList()> notebookLines_;
};
