#include "db/FirebirdApi.h"

#include <ibase.h>

namespace db::fb {

Firebird::IMaster* master() {
  static Firebird::IMaster* m = Firebird::fb_get_master_interface();
  return m;
}

Firebird::IUtil* util() { return master()->getUtilInterface(); }

Status::Status() : Firebird::ThrowStatusWrapper(master()->getStatus()) {}
Status::~Status() { dispose(); }

namespace {

QList<qint64> gdsCodes(const intptr_t* v) {
  QList<qint64> codes;
  if (!v) return codes;
  for (int i = 0; v[i] != isc_arg_end;) {
    switch (v[i]) {
      case isc_arg_gds:
        codes << v[i + 1];
        i += 2;
        break;
      case isc_arg_cstring:
        i += 3;
        break;
      default:  // every other tag has one argument
        i += 2;
        break;
    }
  }
  return codes;
}

}  // namespace

DbError toError(const Firebird::IStatus* status, bool connecting) {
  QList<qint64> codes = gdsCodes(status->getErrors());
  char buf[2048] = {};
  util()->formatStatus(buf, sizeof buf - 1, const_cast<Firebird::IStatus*>(status));
  QString text = QString::fromLatin1(buf).trimmed();
  if (text.isEmpty()) text = QStringLiteral("Erro desconhecido do banco de dados.");
  DbError::Kind kind = DbError::classify(codes);
  if (connecting && kind == DbError::Kind::Other) kind = DbError::Kind::Connection;
  // The engine's own words ("lock conflict on no wait transaction") tell the user nothing:
  // the row is being changed at another station, and the statement wrote nothing.
  if (kind == DbError::Kind::Conflict)
    text = QStringLiteral(
               "Este registro está sendo alterado em outra estação. A alteração não foi gravada; "
               "tente novamente quando a outra estação terminar.\n\n") +
           text;
  return DbError(kind, text, codes);
}

}  // namespace db::fb
