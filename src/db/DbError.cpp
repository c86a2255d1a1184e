/*
 * Turns engine codes and operating system errors into a DbError: a kind for the program to act on
 * and a Portuguese message for the user. fromEngine takes the kind from classify and the message
 * from sentenceFor, which go through the codes separately, each in its own order of precedence.
 * When Database::failed gives up a connection, noAnswer or connectionLost wraps the first error in
 * a new one that keeps its codes and engine text. userMessage comes last and finds a text for an
 * exception of whatever type.
 */
#include "db/DbError.h"

#include <ibase.h>

#include <cerrno>
#include <initializer_list>
#include <new>
#include <type_traits>

namespace db {

namespace {

template <class T, class Range>
bool anyOf(const QList<T>& have, const Range& wanted) {
  for (auto w : wanted)
    if (have.contains(static_cast<T>(w))) return true;
  return false;
}
// Takes a braced list such as {ENOSPC, EDQUOT}, from which the template above cannot deduce Range.
// type_identity_t keeps the list out of deduction, so T comes from `have` alone: int for system
// errors, qint64 for engine codes.
template <class T>
bool anyOf(const QList<T>& have, std::type_identity_t<std::initializer_list<T>> wanted) {
  // Naming two template arguments rules out this overload, which has one, so the call reaches the
  // template above instead of coming back here.
  return anyOf<T, std::initializer_list<T>>(have, wanted);
}

// Another transaction holds or has changed the record. The engine often reports several of these
// together, such as isc_deadlock with isc_update_conflict; one match is enough.
constexpr qint64 kConflictCodes[] = {
    isc_deadlock,      isc_update_conflict, isc_concurrent_transaction,
    isc_lock_conflict, isc_read_conflict,   isc_lock_timeout};
constexpr qint64 kDuplicateCodes[] = {isc_unique_key_violation, isc_no_dup};
// The server cannot be reached, or the connection to it broke.
constexpr qint64 kNetworkCodes[] = {isc_network_error,
                                    isc_net_connect_err,
                                    isc_net_connect_listen_err,
                                    isc_net_read_err,
                                    isc_net_write_err,
                                    isc_net_lookup_err,
                                    isc_net_init_error,
                                    isc_net_event_connect_err,
                                    isc_net_event_listen_err,
                                    isc_lost_db_connection,
                                    isc_conn_lost,
                                    isc_att_shutdown,
                                    isc_connect_reject,
                                    isc_unavailable};
// Other errors after which the attachment is of no more use.
constexpr qint64 kConnectionCodes[] = {isc_shutdown, isc_login, isc_bad_db_format,
                                       isc_bad_db_handle};

QString u(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// utf8_ is built from the member text_, because the parameter has already been moved from. Members
// are initialized in the order the class declares them, so text_ must stay declared before utf8_.
DbError::DbError(Kind kind, QString text, QList<qint64> codes)
    : kind_(kind), text_(std::move(text)), codes_(std::move(codes)), utf8_(text_.toUtf8()) {}

DbError DbError::fromEngine(QList<qint64> codes, QList<int> systemErrors, QString engineText,
                            bool connecting) {
  // The kind and the sentence are both worked out before `codes` is moved into the error; moving
  // it earlier would leave them an empty list to judge.
  Kind kind = classify(codes);
  // Example: isc_io_error with ENOENT is Other to classify. While connecting it becomes
  // Connection, with the sentence about the file not found; on an open connection it stays Other.
  if (connecting && kind == Kind::Other) kind = Kind::Connection;
  const QString sentence = sentenceFor(codes, systemErrors, connecting);
  DbError e(kind, engineText.isEmpty() ? sentence : sentence + "\n\n" + engineText,
            std::move(codes));
  e.systemErrors_ = std::move(systemErrors);
  e.engine_ = std::move(engineText);
  return e;
}

DbError DbError::invalidValue(QString text, QString field) {
  DbError e(Kind::InvalidValue, std::move(text));
  // Lower case, as Values keeps its column names.
  e.field_ = field.toLower();
  return e;
}

namespace {

// The engine's text when there is one, else the whole message: it follows a new sentence.
QString detailOf(const DbError& cause) {
  return cause.engineText().isEmpty() ? cause.text() : cause.engineText();
}

}  // namespace

// The kind is Connection whatever the cause was, since the connection has been closed by then. The
// seconds are filled in before the cause's text is appended, so a percent sign in that text is
// left as it is.
DbError DbError::noAnswer(int seconds, const DbError& cause) {
  DbError e(Kind::Connection,
            u("O servidor do banco de dados não respondeu em %1 segundos, e a conexão foi "
              "encerrada. O que a operação ainda não tinha gravado foi descartado. Verifique a "
              "rede e o servidor; a próxima ação conecta de novo.\n\n")
                    .arg(seconds) +
                detailOf(cause),
            cause.codes());
  e.systemErrors_ = cause.systemErrors();
  // Lets detailOf find the bare engine text should this error be wrapped in turn, instead of
  // repeating the whole message.
  e.engine_ = cause.engineText();
  e.noAnswer_ = true;
  return e;
}

DbError DbError::connectionLost(const DbError& cause) {
  DbError e(Kind::Connection,
            u("A conexão com o banco de dados foi perdida (o servidor pode ter sido reiniciado). "
              "A operação não foi concluída e o que ela ainda não tinha gravado foi descartado. "
              "A próxima ação conecta de novo.\n\n") +
                detailOf(cause),
            cause.codes());
  e.systemErrors_ = cause.systemErrors();
  e.engine_ = cause.engineText();
  return e;
}

// The first match decides: a duplicate key wins over a conflict, and a conflict over a lost
// connection. The kind matters beyond the message, because Database::failed drops the attachment
// with its transactions and statements on Kind::Connection. A code added to kNetworkCodes or
// kConnectionCodes therefore costs the user any uncommitted work; one left as Other keeps the
// connection open.
DbError::Kind DbError::classify(const QList<qint64>& codes) {
  if (anyOf(codes, kDuplicateCodes)) return Kind::DuplicateKey;
  if (anyOf(codes, kConflictCodes)) return Kind::Conflict;
  if (anyOf(codes, kNetworkCodes) || anyOf(codes, kConnectionCodes)) return Kind::Connection;
  return Kind::Other;
}

// An error usually carries several codes and the first test that matches gives the sentence, so a
// specific code must be tested before a general one that can come with it.
QString DbError::sentenceFor(const QList<qint64>& codes, const QList<int>& systemErrors,
                             bool connecting) {
  // From the most telling cause to the least: a full disk shows only as the system's error
  // under whatever operation failed.
  if (anyOf(systemErrors, {ENOSPC, EDQUOT}))
    return u(
        "Não há espaço livre no disco do banco de dados. A operação não foi concluída; "
        "libere espaço no disco e tente novamente.");
  if (codes.contains(isc_login))
    return u(
        "O servidor do banco de dados recusou o usuário ou a senha. Confira a senha na "
        "configuração da estação (quarta linha do config.ini ou do nconfig.ini) e tente "
        "novamente.");
  // Tested before isc_io_error, so that when both are reported the user reads about the other
  // program and not about a disk error.
  if (codes.contains(isc_already_opened))
    return u(
        "O arquivo do banco de dados já está aberto por outro programa (o servidor Firebird "
        "ou uma estação que o abre sem servidor). Feche esse programa, ou use o banco de "
        "dados através do servidor, e tente novamente.");
  if (anyOf(codes, kDuplicateCodes))
    return u(
        "Já existe um registro com este valor em um campo que não pode se repetir. Nada foi "
        "gravado; altere o valor e tente novamente.");
  if (anyOf(codes, kConflictCodes))
    return u(
        "Este registro está sendo alterado em outra estação. A alteração não foi gravada; "
        "tente novamente quando a outra estação terminar.");
  // This code and isc_login, though Connection to classify, are not in kNetworkCodes, so each has
  // its own sentence and the user is not sent to check the network.
  if (codes.contains(isc_shutdown))
    return u(
        "O banco de dados foi fechado para manutenção. Tente novamente quando ele voltar a "
        "ser liberado.");
  if (anyOf(codes, kNetworkCodes))
    return u(
        "Não foi possível comunicar com o servidor do banco de dados. Verifique se o "
        "servidor está ligado e se a rede está funcionando, e tente novamente.");
  // The engine's code says only that the file operation failed; the system's error tells why.
  // Without one that is recognized, the general sentence about reading and writing is used.
  if (anyOf(codes, {isc_io_error, isc_sys_request})) {
    if (anyOf(systemErrors, {ENOENT, ENOTDIR}))
      return u(
          "O arquivo do banco de dados não foi encontrado. Verifique o caminho configurado "
          "para a estação (primeira linha do config.ini ou do nconfig.ini) e se a pasta está "
          "acessível.");
    if (anyOf(systemErrors, {EACCES, EPERM, EROFS}))
      return u(
          "Não há permissão para usar o arquivo do banco de dados. Verifique as permissões "
          "do arquivo e da sua pasta, e tente novamente.");
    return u(
        "Erro ao ler ou gravar o arquivo do banco de dados. Verifique o disco e tente "
        "novamente; se o erro continuar, restaure uma cópia de segurança.");
  }
  if (codes.contains(isc_bad_db_format))
    return u(
        "O arquivo configurado não é um banco de dados válido. Verifique o caminho na "
        "configuração da estação ou restaure uma cópia de segurança.");
  if (anyOf(codes, {isc_db_corrupt, isc_badblk}))
    return u(
        "O banco de dados está danificado. Restaure uma cópia de segurança ou peça ajuda "
        "ao suporte técnico.");
  // From here to isc_convert_error come the particular causes that the engine can report together
  // with the general isc_arith_except. For example, isc_arith_except with isc_string_truncation
  // gives the sentence about the text being too long.
  if (anyOf(codes, {isc_exception_float_divide_by_zero, isc_exception_integer_divide_by_zero}))
    return u(
        "Um cálculo do banco de dados dividiu por zero. Nada foi gravado; confira os "
        "números informados e tente novamente.");
  if (anyOf(codes, {isc_exception_float_overflow, isc_exception_integer_overflow,
                    isc_exception_float_underflow, isc_numeric_out_of_range}))
    return u(
        "Um valor numérico ficou grande demais para o banco de dados. Nada foi gravado; "
        "confira os números informados e tente novamente.");
  if (codes.contains(isc_string_truncation))
    return u(
        "Um texto é mais longo do que o campo aceita. Nada foi gravado; encurte-o e tente "
        "novamente.");
  if (codes.contains(isc_date_range_exceeded))
    return u(
        "Uma data ficou fora do intervalo que o banco de dados aceita. Nada foi gravado; "
        "corrija-a e tente novamente.");
  if (codes.contains(isc_convert_error))
    return u(
        "Um valor informado não pôde ser lido como número ou data. Nada foi gravado; "
        "corrija-o e tente novamente.");
  // Must stay below the particular causes above, or it would hide them; it is reached when none of
  // them was reported.
  if (codes.contains(isc_arith_except))
    return u(
        "Um valor ficou fora do que o banco de dados aceita. Nada foi gravado; confira os "
        "valores informados e tente novamente.");
  if (anyOf(codes, {isc_transliteration_failed, isc_malformed_string}))
    return u(
        "Um texto contém caracteres que o banco de dados não pode guardar. Nada foi "
        "gravado; troque-os e tente novamente.");
  // Covers both directions: a row that refers to a missing one, and a row that others still refer
  // to.
  if (anyOf(codes, {isc_foreign_key, isc_foreign_key_target_doesnt_exist,
                    isc_foreign_key_references_present}))
    return u(
        "Este registro está ligado a outros registros do banco de dados. Nada foi gravado; "
        "confira os registros ligados a ele e tente novamente.");
  if (codes.contains(isc_not_valid))
    return u(
        "Um campo obrigatório ficou sem valor ou recebeu um valor que não é aceito. Nada foi "
        "gravado; preencha-o e tente novamente.");
  if (codes.contains(isc_check_constraint))
    return u(
        "Um valor não atende às regras do banco de dados. Nada foi gravado; confira os "
        "dados e tente novamente.");
  if (anyOf(codes, {isc_virmemexh, isc_sort_mem_err}))
    return u(
        "O banco de dados ficou sem memória para concluir a operação. Feche outros "
        "programas e tente novamente.");
  if (codes.contains(isc_no_priv))
    return u(
        "O usuário do banco de dados não tem permissão para esta operação. Confira a "
        "configuração da estação.");
  // Reached when no code or system error above matched, so it can only suggest the usual things to
  // check.
  if (connecting)
    return u(
        "Não foi possível abrir o banco de dados. Verifique a configuração da estação e se "
        "o servidor está ligado, e tente novamente.");
  // The text this sentence points to is the engine's own, which fromEngine adds after a blank
  // line.
  return u(
      "O banco de dados não conseguiu concluir a operação. Tente novamente; se o erro "
      "continuar, informe ao suporte técnico o texto abaixo.");
}

QString userMessage(const std::exception& error) {
  // A DbError already carries a finished message, so it is shown as it is. The pointer form of
  // dynamic_cast gives null for other types, which then fall through to the tests below.
  if (const auto* e = dynamic_cast<const DbError*>(&error)) return e->text();
  if (dynamic_cast<const std::bad_alloc*>(&error))
    return u(
        "Faltou memória para concluir a operação. Feche outros programas e tente "
        "novamente.");
  return u("Ocorreu um erro inesperado e a operação foi interrompida. Tente novamente; se o "
           "erro continuar, informe ao suporte técnico o texto abaixo.\n\n") +
         QString::fromUtf8(error.what());
}

}  // namespace db
