#pragma once

#include "db/DataModule.h"

// Data module of the table produtos.
class TDmProdutos : public db::DataModule {
  Q_OBJECT
 public:
  explicit TDmProdutos(db::WorkingDatabase& wdb, QObject* parent = nullptr);

  int Atualiza_Lista_Produtos(const QString& filter, const QString& order) {
    return refreshList(filter, order);
  }
  int Insere_Altera_Produto(bool refreshPanel, bool commit, const db::Values& values, int key,
                        bool alter) {
    return insertOrAlter(refreshPanel, commit, values, key, alter);
  }
  void Deleta_Produto(bool refreshPanel, bool commit, int key) { remove(refreshPanel, commit, key); }
};
