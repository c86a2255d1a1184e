#pragma once

#include <functional>

#include "db/DataModule.h"

// Data module of the clients. It owns the station's working database and its shared
// transactions, which every other data module uses.
class TDmClientes : public db::DataModule {
  Q_OBJECT
 public:
  // `wdb` becomes a child of this module. `activeLines` gives the active configuration
  // lines, read again just before every connection.
  TDmClientes(db::WorkingDatabase* wdb, std::function<QStringList()> activeLines,
              QObject* parent = nullptr);

  db::Database& Db;
  db::Transaction& Trans;
  db::Transaction& Trans_Up;
  db::Transaction& Trans_Representadas_Clientes;

 private:
  db::LookupList Qy_Clientes;   // by name
  db::LookupList Qy_Clientes2;  // by code, shown as text
 public:
  // The lists the choosers of other screens show.
  db::LookupList& lookupByName() { return Qy_Clientes; }
  db::LookupList& lookupByCode() { return Qy_Clientes2; }

  int Atualiza_Lista_Clientes(const QString& filter, const QString& order) {
    return refreshList(filter, order);
  }
  // The key is the code the user typed; it is what comes back.
  int Insere_Altera_Cliente(bool refreshPanel, bool commit, const db::Values& values, int key,
                            bool alter) {
    return insertOrAlter(refreshPanel, commit, values, key, alter);
  }
  void Deleta_Cliente(bool refreshPanel, bool commit, int key) {
    remove(refreshPanel, commit, key);
  }
  void Abre_Clientes() { reopenLookups(); }

  void DbBeforeConnect(db::Database& database);

 protected:
  void bindValues(db::Query& q, const db::Values& values) override;
  QString keyTakenMessage(int key) const override;

 private:
  std::function<QStringList()> activeLines_;
};
