#include "db/TDmOpcoes.h"

TDmOpcoes::TDmOpcoes(db::WorkingDatabase& wdb, QObject* parent)
    : QObject(parent),
      Qy_Get_Embalagem(wdb.Trans, {QStringLiteral("select MULTIPLICAR_EMBALAGEM from opcoes")}),
      Qy_Up_Embalagem(wdb.Trans_Up,
                      {QStringLiteral("update opcoes set multiplicar_embalagem = :valor")}),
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
