/*
 * Gives the shared operations of AdvanceModule names of their own for this table; the methods
 * forward their arguments unchanged, so a change of behaviour belongs in the base class, where it
 * reaches its other modules too.
 */
#pragma once

#include "advances/AdvanceModule.h"

// Data module of the table adiantamentos.
class TDmAdiantamentos : public AdvanceModule {
  Q_OBJECT
 public:
  explicit TDmAdiantamentos(db::WorkingDatabase& wdb, QObject* parent = nullptr);

  int Atualiza_Lista_Adiantamentos(const QString& filter, const QString& order) {
    return refreshList(filter, order);
  }
  int Insere_Altera_Adiantamento(bool refreshPanel, bool commit, const db::Values& values, int key,
                                 bool alter) {
    return insertOrAlter(refreshPanel, commit, values, key, alter);
  }
  void Deleta_Adiantamento(bool refreshPanel, bool commit, int key) {
    remove(refreshPanel, commit, key);
  }
};
