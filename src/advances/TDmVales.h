/*
 * Gives the shared operations of AdvanceModule names of their own for vales; the methods forward
 * their arguments unchanged, so listing, saving and deleting are governed by the base class.
 */
#pragma once

#include "advances/AdvanceModule.h"

// Data module of the table vales.
class TDmVales : public AdvanceModule {
  Q_OBJECT
 public:
  explicit TDmVales(db::WorkingDatabase& wdb, QObject* parent = nullptr);

  int Atualiza_Lista_Vales(const QString& filter, const QString& order) {
    return refreshList(filter, order);
  }
  int Insere_Altera_Vale(bool refreshPanel, bool commit, const db::Values& values, int key,
                         bool alter) {
    return insertOrAlter(refreshPanel, commit, values, key, alter);
  }
  void Deleta_Vale(bool refreshPanel, bool commit, int key) { remove(refreshPanel, commit, key); }
};
