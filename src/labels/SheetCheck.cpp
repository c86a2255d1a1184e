/*
 * Decides whether a sheet can be laid out and returns the first problem found, using the same
 * labelHeight() as the layout.
 */
#include "labels/SheetCheck.h"

#include "labels/LabelLayout.h"

namespace labels {

namespace {
constexpr qint64 kMostLabels = 48;
}

SheetProblem checkSheet(const LabelSheet& s) {
  using Field = SheetProblem::Field;
  // Widened before multiplying: 70000 × 70000 would overflow a 32-bit int.
  const qint64 labels = qint64(s.linhas) * s.colunas;
  if (s.linhas <= 0 || s.colunas <= 0)
    return {
        QStringLiteral("A configuração das etiquetas deve ter pelo menos uma coluna e uma linha."),
        Field::Columns};
  if (labels > kMostLabels)
    return {QStringLiteral("Não é possível gerar folhas com mais de 48 etiquetas."),
            Field::Columns};
  // For the standard sheet this is 210 − 14.42 − 2 × 2.54 = 190.5 mm, or 63.5 for each of 3
  // columns. The column check above keeps the division below from dividing by zero.
  const double width = s.largura - s.esquerda - s.direita - (s.colunas - 1) * s.espacoCol;
  if (labelHeight(s) < 1 || width / s.colunas <= 0 || s.esquerda < 0 || s.direita < 0 ||
      s.superior < 0 || s.inferior < 0 || s.espacoCol < 0 || s.espacoLin < 0)
    return {QStringLiteral(
                "As medidas informadas não deixam espaço para as etiquetas na folha: confira "
                "as margens e os espaços entre linhas e colunas."),
            Field::Margins};
  if (s.fonte <= 0)
    return {QStringLiteral("O tamanho da fonte deve ser maior que zero."), Field::Font};
  return {};
}

}  // namespace labels
