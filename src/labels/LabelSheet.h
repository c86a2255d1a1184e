#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The sheet of self-adhesive labels every label print uses, kept per station in etiquetas.ini
// of the data folder: twelve lines, one value each, decimals with the comma.
namespace labels {

inline const QString kSheetFile = QStringLiteral("etiquetas.ini");

// Index of the sheet type list.
enum SheetType { A4 = 0, Carta = 1, Outra = 2 };

// Lengths in millimetres.
struct LabelSheet {
  int tipoFolha = A4;
  double largura = 210;
  double altura = 297;
  int colunas = 3;
  double espacoCol = 2.54;
  int linhas = 7;
  double espacoLin = 0;
  double superior = 15.15;
  double inferior = 15.15;
  double esquerda = 7.21;
  double direita = 7.21;
  int fonte = 10;

  // An A4 sheet of 3 × 7 labels of 63,5 × 38,1 mm: what a new installation starts with.
  static LabelSheet standard() { return {}; }

  // The twelve lines of the file, decimals as "#,##0.00".
  QStringList toLines() const;
  // Lines 1, 4, 6 and 12 whole numbers, the others decimals; nullopt when a line is missing
  // or does not read as its kind.
  static std::optional<LabelSheet> fromLines(const QStringList& lines);
};

// etiquetas.ini of a data folder (which ends in '/').
QString sheetPath(const QString& dataFolder);

// The sheet a data folder keeps: the standard one while the file does not exist yet;
// nullopt, with the reason in Portuguese in `error`, when it cannot be read or is damaged.
std::optional<LabelSheet> readSheet(const QString& dataFolder, QString* error = nullptr);
// The twelve lines of the file as they are; nullopt (and `error`) when they cannot be read.
std::optional<QStringList> readSheetLines(const QString& dataFolder, QString* error = nullptr);
// Writes the twelve texts as given; false (and `error`) when the file cannot be written.
bool writeSheetLines(const QString& dataFolder, const QStringList& lines, QString* error = nullptr);

// The number a sheet field holds: decimals as typed ("2,54", "1.234,50"), whole numbers in
// plain digits. Nullopt when the text is no such number.
std::optional<double> parseDecimal(const QString& text);
std::optional<int> parseWhole(const QString& text);

}  // namespace labels
