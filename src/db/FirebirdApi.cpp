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

// The GDS codes of a status vector, and the system's error numbers (errno) it carries: a full
// disk or a missing file shows only there.
void readVector(const intptr_t* v, QList<qint64>& codes, QList<int>& systemErrors) {
  if (!v) return;
  for (int i = 0; v[i] != isc_arg_end;) {
    switch (v[i]) {
      case isc_arg_gds:
        codes << v[i + 1];
        i += 2;
        break;
      case isc_arg_unix:
        systemErrors << static_cast<int>(v[i + 1]);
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
}

}  // namespace

DbError toError(const Firebird::IStatus* status, bool connecting) {
  QList<qint64> codes;
  QList<int> systemErrors;
  readVector(status->getErrors(), codes, systemErrors);
  char buf[2048] = {};
  util()->formatStatus(buf, sizeof buf - 1, const_cast<Firebird::IStatus*>(status));
  return DbError::fromEngine(std::move(codes), std::move(systemErrors),
                             QString::fromLatin1(buf).trimmed(), connecting);
}

}  // namespace db::fb
