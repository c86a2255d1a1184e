#include "db/Station.h"

#include <QDir>

QStringList Station::defaultContactLines() {
  return {
      QStringLiteral("Suporte Técnico Ordalo"),
      QStringLiteral("Ordalo Sistemas Ltda."),
      QStringLiteral("(51) 3012-4580"),
      QStringLiteral("www.ordalosistemas.com.br"),
      QStringLiteral("suporte@ordalosistemas.com.br"),
      QStringLiteral("Ordalo Sistemas - Suporte: (51) 3012-4580 - suporte@ordalosistemas.com.br"),
      QString()};
}

QString Station::makerName() { return defaultContactLines().value(1); }

QString Station::defaultTracePath() {
  return QDir(QDir::tempPath()).filePath(QStringLiteral("ordalo_log2.txt"));
}
