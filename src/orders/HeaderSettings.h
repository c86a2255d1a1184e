#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <array>

#include "orders/OrderAttachment.h"

class TDmOpcoes;

namespace orders {

// One line of the letterhead printed at the top of every order document.
struct HeaderLine {
  QString text;
  QFont font;
  QColor color = Qt::black;
};

// The letterhead: how many of the four lines print (0 to 4) and the four lines; and which file
// of an order its e-mail carries, kept with them.
struct HeaderSettings {
  int count = 0;
  std::array<HeaderLine, 4> lines;
  AttachAs attach = AttachAs::Html;
};

// The colour of a stored colour name ("clRed"); black for any other text.
QColor get_cor(const QString& name);
// The stored name of a colour; "clBlack" for a colour without a name of its own.
QString get_name_cor(const QColor& color);
// Sets bold, italic, underline and strike-out of `font` from a stored style name
// ("[fsBold,fsItalic]"); any other text clears them all.
void get_style(const QString& name, QFont& font);
// The stored name of the style set of `font`: "[]" for a plain font.
QString get_name_style(const QFont& font);

// The letterhead as stored in the options row.
HeaderSettings get_cabecalho(TDmOpcoes& opcoes);
// Stores the letterhead, committed. The texts of lines past the count are stored empty.
void Altera_Cabecalho(TDmOpcoes& opcoes, const HeaderSettings& settings);

}  // namespace orders
