#include "db/TDmOpcoes.h"

namespace {

// num_linhas, then linha, font, tam, cor and style of the four header lines.
QStringList headerColumns() {
  QStringList columns{QStringLiteral("num_linhas")};
  for (const char* prefix : {"linha", "font", "tam", "cor", "style"})
    for (int line = 1; line <= 4; ++line) columns << prefix + QString::number(line);
  return columns;
}

const QStringList kMailColumns = {"smtp", "email", "nome"};

QString selectOf(const QStringList& columns) {
  return "select " + columns.join(", ") + " from opcoes";
}

// The one row has no key: every update changes it.
QString updateOf(const QStringList& columns) {
  QStringList sets;
  for (const QString& c : columns) sets << c + " = :" + c;
  return "update opcoes set " + sets.join(", ");
}

}  // namespace

TDmOpcoes::TDmOpcoes(db::WorkingDatabase& wdb, QObject* parent)
    : QObject(parent),
      Qy_Get_Embalagem(wdb.Trans, {QStringLiteral("select MULTIPLICAR_EMBALAGEM from opcoes")}),
      Qy_Up_Embalagem(wdb.Trans_Up,
                      {QStringLiteral("update opcoes set multiplicar_embalagem = :valor")}),
      Qy_get_cod_pedido(wdb.Trans, {selectOf({"cod_pedido"})}),
      Qy_up_cod_pedido(wdb.Trans_Up, {updateOf({"cod_pedido"})}),
      Qy_get_cabecalho(wdb.Trans, {selectOf(headerColumns())}),
      Qy_up_cabecalho(wdb.Trans_Up, {updateOf(headerColumns())}),
      Qy_get_mail(wdb.Trans, {selectOf(kMailColumns)}),
      Qy_up_mail(wdb.Trans_Up, {updateOf(kMailColumns)}),
      wdb_(wdb) {}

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
