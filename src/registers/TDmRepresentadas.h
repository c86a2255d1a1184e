#pragma once

#include "db/DataModule.h"

// Data module of the table representadas.
class TDmRepresentadas : public db::DataModule {
  Q_OBJECT
 public:
  explicit TDmRepresentadas(db::WorkingDatabase& wdb, QObject* parent = nullptr);

 private:
  db::LookupList Qy_Representadas;

 public:
  // The list the choosers of other screens show, by name.
  db::LookupList& lookup() { return Qy_Representadas; }

 private:
  db::LookupList Qy_representadas2;

 public:
  int Atualiza_Lista_Representadas(const QString& filter, const QString& order) {
    return refreshList(filter, order);
  }
  int Insere_Altera_Representada(bool refreshPanel, bool commit, const db::Values& values, int key,
                                 bool alter) {
    return insertOrAlter(refreshPanel, commit, values, key, alter);
  }
  void Deleta_Representada(bool refreshPanel, bool commit, int key) {
    remove(refreshPanel, commit, key);
  }

  // Reopens the lookup lists other screens choose from.
  void Abre_Representadas() { reopenLookups(); }
};
