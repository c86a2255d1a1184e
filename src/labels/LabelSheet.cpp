/*
 * Converts a label sheet between its struct, its twelve text lines and the station's file. Reading
 * goes from readSheetLines() through fromLines(), which accepts a sheet only when all twelve lines
 * parse; the ranges of the values are not checked here. toLines() and fromLines() share one fixed
 * line order, which is also the order of the file.
 */
#include "labels/LabelSheet.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextStream>
#include <cmath>

#include "db/Format.h"
#include "db/SafeFile.h"
#include "ui/DisplayFormat.h"

namespace labels {

namespace {

constexpr int kLines = 12;
// Lines (from 0) that hold whole numbers: type, columns, rows, font size.
bool isWholeLine(int line) { return line == 0 || line == 3 || line == 5 || line == 11; }

}  // namespace

// The position in this list is the file format: isWholeLine() and fromLines() rely on the same
// indices, so a value cannot be moved or inserted here alone.
QStringList LabelSheet::toLines() const {
  const auto dec = [](double v) { return format::money(v); };
  return {QString::number(tipoFolha),
          dec(largura),
          dec(altura),
          QString::number(colunas),
          dec(espacoCol),
          QString::number(linhas),
          dec(espacoLin),
          dec(superior),
          dec(inferior),
          dec(esquerda),
          dec(direita),
          QString::number(fonte)};
}

std::optional<LabelSheet> LabelSheet::fromLines(const QStringList& lines) {
  // Extra lines are ignored; a shorter list would be indexed past its end below.
  if (lines.size() < kLines) return std::nullopt;
  int whole[kLines] = {};
  double decimal[kLines] = {};
  // Each value lands in the array of its kind at its own line index, and the slot in the other
  // array stays 0: "3" at index 3 gives whole[3] = 3 and decimal[3] = 0.
  for (int i = 0; i < kLines; ++i) {
    if (isWholeLine(i)) {
      const auto v = parseWhole(lines[i]);
      if (!v) return std::nullopt;
      whole[i] = *v;
    } else {
      const auto v = parseDecimal(lines[i]);
      if (!v) return std::nullopt;
      decimal[i] = *v;
    }
  }
  LabelSheet s;
  s.tipoFolha = whole[0];
  s.largura = decimal[1];
  s.altura = decimal[2];
  s.colunas = whole[3];
  s.espacoCol = decimal[4];
  s.linhas = whole[5];
  s.espacoLin = decimal[6];
  s.superior = decimal[7];
  s.inferior = decimal[8];
  s.esquerda = decimal[9];
  s.direita = decimal[10];
  s.fonte = whole[11];
  return s;
}

QString sheetPath(const QString& dataFolder) { return dataFolder + kSheetFile; }

std::optional<QStringList> readSheetLines(const QString& dataFolder, QString* error) {
  const QString path = sheetPath(dataFolder);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    if (error)
      *error = QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                   .arg(QFileInfo(path).absoluteFilePath(), file.errorString());
    return std::nullopt;
  }
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Latin1);
  QStringList lines;
  while (!in.atEnd() && lines.size() < kLines) lines << in.readLine().trimmed();
  return lines;
}

std::optional<LabelSheet> readSheet(const QString& dataFolder, QString* error) {
  // Only absence gives the standard sheet: an existing but empty file yields no lines, fails in
  // fromLines() and is reported as invalid.
  if (!QFileInfo::exists(sheetPath(dataFolder))) return LabelSheet::standard();
  const auto lines = readSheetLines(dataFolder, error);
  if (!lines) return std::nullopt;
  auto sheet = LabelSheet::fromLines(*lines);
  if (!sheet && error)
    *error = QStringLiteral(
                 "O arquivo \"%1\" não contém uma configuração de etiquetas válida (doze linhas "
                 "com números).")
                 .arg(QFileInfo(sheetPath(dataFolder)).absoluteFilePath());
  return sheet;
}

bool writeSheetLines(const QString& dataFolder, const QStringList& lines, QString* error) {
  // Written whole or not at all: a half-written file would lose the sheet.
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toLatin1() + '\n';
  return db::safefile::write(sheetPath(dataFolder), bytes, error);
}

// Infinity and NaN are refused even when the text parses, as they would spoil the lengths computed
// from them.
std::optional<double> parseDecimal(const QString& text) {
  bool ok = false;
  const double v = ui::parseNumber(text.trimmed(), &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Spaces around the number are dropped, but a decimal separator is not accepted: " 7 " gives 7,
// "7,0" gives nullopt.
std::optional<int> parseWhole(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return v;
}

}  // namespace labels
