#pragma once

#include <QObject>

#include "db/Query.h"
#include "db/WorkingDatabase.h"

// Data module of the system options, the one row of the table opcoes. Reads go through the
// shared read transaction, updates through the write transaction and change that one row.
class TDmOpcoes : public QObject {
  Q_OBJECT
 public:
  explicit TDmOpcoes(db::WorkingDatabase& wdb, QObject* parent = nullptr);

  db::Query Qy_Get_Embalagem;
  db::Query Qy_Up_Embalagem;
  db::Query Qy_get_cod_pedido;  // the last order code given out
  db::Query Qy_up_cod_pedido;   // parameter cod_pedido
  db::Query Qy_get_cabecalho;   // the order document's header lines
  db::Query Qy_up_cabecalho;    // parameters named as the columns
  db::Query Qy_get_mail;        // e-mail sender settings: smtp, email, nome
  db::Query Qy_up_mail;

  // Yes exactly when multiplicar_embalagem holds "S".
  bool Get_Embalagem();
  // Writes 'S' or 'N' and commits at once.
  void Altera_Embalagem(bool value);

 private:
  db::WorkingDatabase& wdb_;
};
