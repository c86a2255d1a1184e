#pragma once

#include "db/DataModule.h"

// Data module of the table produtos.
class TDmProdutos : public db::DataModule {
  Q_OBJECT
 public:
  explicit TDmProdutos(db::WorkingDatabase& wdb, QObject* parent = nullptr);

 private:
  // The products of one represented company (parameter cod_representada), for the order
  // form's product lookups: by description and by code.
  db::LookupList Qy_produtos;
  db::LookupList Qy_codigos;

 public:
  db::LookupList& lookupByDescription() { return Qy_produtos; }
  db::LookupList& lookupByCode() { return Qy_codigos; }

  int Atualiza_Lista_Produtos(const QString& filter, const QString& order) {
    return refreshList(filter, order);
  }
  int Insere_Altera_Produto(bool refreshPanel, bool commit, const db::Values& values, int key,
                            bool alter) {
    return insertOrAlter(refreshPanel, commit, values, key, alter);
  }
  void Deleta_Produto(bool refreshPanel, bool commit, int key) {
    remove(refreshPanel, commit, key);
  }

  // Sets the commission of every product of one company, committed.
  void Atualiza_Comissoes_Produtos_Representada(int company, double commission);
  // Copies every product of `sourceCompany` to `newCompany` (codes unchanged), committed
  // once after the last one.
  void Duplica_Produtos_Representada(int newCompany, int sourceCompany);
  // Raises the retail and / or wholesale price of the products of one company and / or
  // category (-1: any) by `percentage` (negative lowers it), in one statement, committed.
  // Product -3 is never touched.
  void Atualiza_Precos_Produtos(bool refreshPanel, bool retail, bool wholesale, int company,
                                int category, double percentage);
};
