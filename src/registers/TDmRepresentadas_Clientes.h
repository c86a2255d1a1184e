#pragma once

#include "db/DataModule.h"

// The codes under which each represented company knows a client. Every statement runs in
// a transaction of its own, so the client form commits or drops a client's rows as a whole.
class TDmRepresentadas_Clientes : public db::DataModule {
  Q_OBJECT
 public:
  explicit TDmRepresentadas_Clientes(db::WorkingDatabase& wdb, QObject* parent = nullptr);

  // Lists the rows of one client, by company name.
  int Atualiza_Lista_Representadas_Clientes(int clientKey);
  int Insere_Altera_Representada_Cliente(bool commit, bool alter, const db::Values& values,
                                         int key) {
    return insertOrAlter(false, commit, values, key, alter);
  }
  void Deleta_Representada_Cliente(bool commit, int key) { remove(false, commit, key); }
  // Moves every row of one client code to another (the provisional code to the saved one).
  void Troca_Cod_Cliente(bool commit, int oldKey, int newKey);

 private:
  db::Query Qy_troca;
};
