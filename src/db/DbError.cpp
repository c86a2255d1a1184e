#include "db/DbError.h"

#include <ibase.h>

namespace db {

DbError::DbError(Kind kind, QString text, QList<qint64> codes)
    : kind_(kind), text_(std::move(text)), codes_(std::move(codes)), utf8_(text_.toUtf8()) {}

DbError DbError::invalidValue(QString text, QString field) {
  DbError e(Kind::InvalidValue, std::move(text));
  e.field_ = field.toLower();
  return e;
}

DbError::Kind DbError::classify(const QList<qint64>& codes) {
  static const qint64 conflict[] = {
      isc_deadlock,      isc_update_conflict, isc_concurrent_transaction,
      isc_lock_conflict, isc_read_conflict,   isc_lock_timeout};
  static const qint64 duplicate[] = {isc_unique_key_violation, isc_no_dup};
  static const qint64 connection[] = {
      isc_network_error, isc_net_connect_err, isc_net_connect_listen_err,
      isc_net_read_err,  isc_net_write_err,   isc_lost_db_connection,
      isc_conn_lost,     isc_unavailable,     isc_shutdown,
      isc_att_shutdown,  isc_login,           isc_bad_db_format,
      isc_bad_db_handle};
  auto any = [&codes](const auto& list) {
    for (qint64 c : list)
      if (codes.contains(c)) return true;
    return false;
  };
  if (any(duplicate)) return Kind::DuplicateKey;
  if (any(conflict)) return Kind::Conflict;
  if (any(connection)) return Kind::Connection;
  return Kind::Other;
}

}  // namespace db
