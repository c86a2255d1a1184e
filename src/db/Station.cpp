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
  // The user's own state folder: a shared temporary folder would let another user plant a
  // link there under the trace's name.
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (state.isEmpty() || QDir::isRelativePath(state))
    state = QDir::home().filePath(QStringLiteral(".local/state"));
  return QDir(state).filePath(QStringLiteral("ordalo/ordalo_log2.txt"));
}
