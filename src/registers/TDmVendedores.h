#pragma once

#include "db/DataModule.h"

// Data module of the table vendedores.
class TDmVendedores : public db::DataModule {
  Q_OBJECT
 public:
  explicit TDmVendedores(db::WorkingDatabase& wdb, QObject* parent = nullptr);

 private:
  db::LookupList Qy_vendedores;

 public:
  // The list the choosers of other screens show, by name.
  db::LookupList& lookup() { return Qy_vendedores; }

  int Atualiza_Lista_Vendedores(const QString& filter, const QString& order) {
    return refreshList(filter, order);
  }
  int Insere_Altera_Vendedor(bool refreshPanel, bool commit, const db::Values& values, int key,
                             bool alter) {
    return insertOrAlter(refreshPanel, commit, values, key, alter);
  }
  void Deleta_Vendedor(bool refreshPanel, bool commit, int key) {
    remove(refreshPanel, commit, key);
  }

  // Reopens the lookup lists other screens choose from.
  void Abre_Vendedores() { reopenLookups(); }
};
