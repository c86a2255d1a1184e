#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "db/Query.h"
#include "db/WorkingDatabase.h"

// One line of the order document's letterhead as the options row stores it: its text, font
// family, point size, colour name ("clNavy") and style name ("[fsBold]"). A null column reads
// as an empty text or 0.
struct StoredHeaderLine {
  QString linha;
  QString font;
  int tam = 0;
  QString cor;
  QString style;
};

// The letterhead as stored: how many lines print, and the four lines.
struct StoredHeader {
  int num_linhas = 0;
  std::array<StoredHeaderLine, 4> lines;
};

// The e-mail sender settings of the options row.
struct MailSender {
  QString smtp;
  QString email;
  QString nome;
};

// Data module of the system options, the one row of the table opcoes. Reads go through the
// shared read transaction, updates through the write transaction and change that one row;
// every update commits at once.
class TDmOpcoes : public QObject {
  Q_OBJECT
 public:
  explicit TDmOpcoes(db::WorkingDatabase& wdb, QObject* parent = nullptr);

  // Yes exactly when multiplicar_embalagem holds "S".
  bool Get_Embalagem();
  // Writes 'S' or 'N' and commits at once.
  void Altera_Embalagem(bool value);

  // The last order code given out; 0 when none is stored.
  int lastOrderCode();
  void setLastOrderCode(int code);

  StoredHeader header();
  // `alongside` writes more in the same transaction, committed or rolled back with the header.
  void setHeader(const StoredHeader& header,
                 const std::function<void(db::Transaction&)>& alongside = {});

  MailSender mailSender();
  void setMailSender(const MailSender& sender);

  // Yes while one of its statements is open; every call above closes what it opened.
  bool hasOpenStatement() const;

  db::WorkingDatabase& workingDatabase() { return wdb_; }

 private:
  // Runs an update of the one row and commits it; nothing stays written when it fails.
  void update(db::Query& q, const std::function<void(db::Transaction&)>& alongside = {});

  db::WorkingDatabase& wdb_;
  db::Query Qy_Get_Embalagem;
  db::Query Qy_Up_Embalagem;
  db::Query Qy_get_cod_pedido;  // the last order code given out
  db::Query Qy_up_cod_pedido;   // parameter cod_pedido
  db::Query Qy_get_cabecalho;   // the order document's header lines
  db::Query Qy_up_cabecalho;    // parameters named as the columns
  db::Query Qy_get_mail;        // e-mail sender settings: smtp, email, nome
  db::Query Qy_up_mail;
};
