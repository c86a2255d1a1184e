/*
 * Reads and writes groups of columns in the single opcoes row, with one prepared pair of select
 * and update for each group. The column lists build both the SQL and its parameter names, so the
 * setters must fill parameters spelled like the columns. Reads close their query before and after
 * use, while most setters fill parameters and hand over to update(), which executes and commits.
 */
#include "db/TDmOpcoes.h"

#include <QScopeGuard>

#include "db/WriteScope.h"

namespace {

// num_linhas, then linha, font, tam, cor and style of the four header lines.
QStringList headerColumns() {
  // Gives 21 names: num_linhas, then linha1 to linha4, font1 to font4 and so on, 1 + 5 * 4.
  QStringList columns{QStringLiteral("num_linhas")};
  for (const char* prefix : {"linha", "font", "tam", "cor", "style"})
    for (int line = 1; line <= 4; ++line) columns << prefix + QString::number(line);
  return columns;
}

// Shared by the select and the update of the mail settings, so a column added here also needs its
// setParam in setMailSender() and its field in mailSender().
const QStringList kMailColumns = {"smtp", "email", "nome"};

QString selectOf(const QStringList& columns) {
  return "select " + columns.join(", ") + " from opcoes";
}

// The one row has no key: every update changes it.
QString updateOf(const QStringList& columns) {
  // Each parameter takes its column's name: smtp and email give "update opcoes set smtp = :smtp,
  // email = :email".
  QStringList sets;
  for (const QString& c : columns) sets << c + " = :" + c;
  return "update opcoes set " + sets.join(", ");
}

}  // namespace

TDmOpcoes::TDmOpcoes(db::WorkingDatabase& wdb, QObject* parent)
    : QObject(parent),
      wdb_(wdb),
      Qy_Get_Embalagem(wdb.Trans, {QStringLiteral("select MULTIPLICAR_EMBALAGEM from opcoes")}),
      Qy_Up_Embalagem(wdb.Trans_Up,
                      {QStringLiteral("update opcoes set multiplicar_embalagem = :valor")}),
      Qy_get_cod_pedido(wdb.Trans, {selectOf({"cod_pedido"})}),
      Qy_up_cod_pedido(wdb.Trans_Up, {updateOf({"cod_pedido"})}),
      Qy_get_cabecalho(wdb.Trans, {selectOf(headerColumns())}),
      Qy_up_cabecalho(wdb.Trans_Up, {updateOf(headerColumns())}),
      Qy_get_mail(wdb.Trans, {selectOf(kMailColumns)}),
      Qy_up_mail(wdb.Trans_Up, {updateOf(kMailColumns)}) {}

// The comparison is exact, so a null, an "N" or a lower-case "s" all read as no.
bool TDmOpcoes::Get_Embalagem() {
  Qy_Get_Embalagem.close();
  Qy_Get_Embalagem.open();
  const bool yes = Qy_Get_Embalagem.asString(QStringLiteral("MULTIPLICAR_EMBALAGEM")) == "S";
  Qy_Get_Embalagem.close();
  return yes;
}

void TDmOpcoes::Altera_Embalagem(bool value) {
  Qy_Up_Embalagem.setParam(QStringLiteral("valor"),
                           value ? QStringLiteral("S") : QStringLiteral("N"));
  Qy_Up_Embalagem.execute();
  Qy_Up_Embalagem.close();
  wdb_.Trans_Up.commit();
}

bool TDmOpcoes::hasOpenStatement() const {
  for (const db::Query* q :
       {&Qy_Get_Embalagem, &Qy_Up_Embalagem, &Qy_get_cod_pedido, &Qy_up_cod_pedido,
        &Qy_get_cabecalho, &Qy_up_cabecalho, &Qy_get_mail, &Qy_up_mail})
    if (q->isOpen()) return true;
  return false;
}

// An exception from `alongside` or from execute() skips the commit, so the extra writes and the
// row stand or fall together.
void TDmOpcoes::update(db::Query& q, const std::function<void(db::Transaction&)>& alongside) {
  db::WriteScope write(q.transaction());
  // Declared after `write`, so on an exception it is destroyed first: the statement is closed
  // before the scope ends its transaction.
  const auto closeStatement = qScopeGuard([&q] { q.close(); });
  if (alongside) {
    // Runs before the row is updated; if it throws, the update is never executed.
    alongside(q.transaction());
  }
  q.execute();
  q.close();
  write.commit();
}

int TDmOpcoes::lastOrderCode() {
  Qy_get_cod_pedido.close();
  Qy_get_cod_pedido.open();
  const int code = Qy_get_cod_pedido.asInteger(QStringLiteral("cod_pedido"));
  Qy_get_cod_pedido.close();
  return code;
}

// Stores the code as given, without comparing it with the present one, so a lower code replaces a
// higher one.
void TDmOpcoes::setLastOrderCode(int code) {
  Qy_up_cod_pedido.setParam(QStringLiteral("cod_pedido"), code);
  update(Qy_up_cod_pedido);
}

StoredHeader TDmOpcoes::header() {
  db::Query& q = Qy_get_cabecalho;
  q.close();
  q.open();
  StoredHeader header;
  header.num_linhas = q.asInteger(QStringLiteral("num_linhas"));
  for (int i = 0; i < 4; ++i) {
    // Column names count from 1 and the array from 0: lines[0] is filled from linha1, lines[3]
    // from linha4.
    const QString n = QString::number(i + 1);
    StoredHeaderLine& line = header.lines[i];
    line.linha = q.asString("linha" + n);
    line.font = q.asString("font" + n);
    line.tam = q.asInteger("tam" + n);
    line.cor = q.asString("cor" + n);
    line.style = q.asString("style" + n);
  }
  q.close();
  return header;
}

// Sets all 21 parameters, so the whole letterhead is replaced: a line left at its defaults
// overwrites what was stored there.
void TDmOpcoes::setHeader(const StoredHeader& header,
                          const std::function<void(db::Transaction&)>& alongside) {
  db::Query& q = Qy_up_cabecalho;
  q.setParam(QStringLiteral("num_linhas"), header.num_linhas);
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    const StoredHeaderLine& line = header.lines[i];
    q.setParam("linha" + n, line.linha);
    q.setParam("font" + n, line.font);
    q.setParam("cor" + n, line.cor);
    q.setParam("tam" + n, line.tam);
    q.setParam("style" + n, line.style);
  }
  update(q, alongside);
}

MailSender TDmOpcoes::mailSender() {
  Qy_get_mail.close();
  Qy_get_mail.open();
  MailSender sender{Qy_get_mail.asString(QStringLiteral("smtp")),
                    Qy_get_mail.asString(QStringLiteral("email")),
                    Qy_get_mail.asString(QStringLiteral("nome"))};
  Qy_get_mail.close();
  return sender;
}

// Writes the three settings together; to change just one, start from what mailSender() returns.
void TDmOpcoes::setMailSender(const MailSender& sender) {
  Qy_up_mail.setParam(QStringLiteral("smtp"), sender.smtp);
  Qy_up_mail.setParam(QStringLiteral("email"), sender.email);
  Qy_up_mail.setParam(QStringLiteral("nome"), sender.nome);
  update(Qy_up_mail);
}
