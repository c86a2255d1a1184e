#!/usr/bin/env bash
# The Firebird server on loopback for the tests of several stations (and for trying a second
# station by hand).
#
#   firebird-server.sh start <stateDir>   use the server listening on 127.0.0.1:3050, or start one
#   firebird-server.sh stop  <stateDir>   stop the server only if "start" started it
#
# <stateDir> receives: host (the host part of a connection string), password (SYSDBA's password),
# pid (only when this script started the server) and firebird.log (the server's own output).
#
# The server runs as the user who calls this script (root in CI), so it can create and open
# database files in any folder that user can, e.g. a test's temporary folder. It shares
# Firebird's lock directory (/tmp/firebird, or $FIREBIRD_LOCK) with the embedded engine of the
# other tests: that is what makes "Database already opened with engine instance" an error
# instead of two engines writing one file.
set -euo pipefail

readonly SERVER=/usr/sbin/firebird
readonly PORT=3050
readonly PASSWORD_FILE=/etc/firebird/3.0/SYSDBA.password
readonly SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb
readonly SERVER_LOG=/var/log/firebird/firebird3.0.log
readonly START_TIMEOUT=30
readonly STOP_TIMEOUT=30

die() {
  echo "firebird-server: $*" >&2
  exit 1
}
say() { echo "firebird-server: $*"; }

usage() { die "usage: $0 start|stop <stateDir>"; }

[ $# -eq 2 ] || usage
command=$1
state_dir=$2
pid_file=$state_dir/pid

port_open() {
  timeout 3 bash -c "exec 3<>/dev/tcp/127.0.0.1/$PORT" 2>/dev/null
}

# A zombie counts as ended: the process that reaps it may be slow, or absent in a container.
is_alive() {
  local pid=$1 stat
  [[ $pid =~ ^[0-9]+$ ]] || return 1
  stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# Checking the binary keeps us from killing whatever process got a recycled pid.
is_server_process() {
  is_alive "$1" && [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = "$SERVER" ]
}

show_logs() {
  local f
  for f in "$@"; do
    if [ -s "$f" ]; then
      echo "--- last lines of $f:" >&2
      tail -n 15 "$f" >&2 || true
    fi
  done
}

recorded_pid() {
  if [ -f "$pid_file" ]; then cat "$pid_file"; fi
}

# Sends TERM, waits, then KILL if it would not end.
stop_process() {
  local pid=$1 i
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < STOP_TIMEOUT * 5; i++)); do
    is_server_process "$pid" || return 0
    sleep 0.2
  done
  echo "firebird-server: pid $pid ignored TERM for ${STOP_TIMEOUT} s; killing it" >&2
  kill -KILL "$pid" 2>/dev/null || true
  for ((i = 0; i < 50; i++)); do
    is_server_process "$pid" || return 0
    sleep 0.2
  done
  die "pid $pid is still running"
}

read_password() {
  local password=
  if [ -r "$PASSWORD_FILE" ]; then
    # The Debian package writes it as shell assignments (ISC_PASSWORD="...").
    # shellcheck disable=SC1090
    password=$(. "$PASSWORD_FILE" && printf '%s' "${ISC_PASSWORD:-}")
  else
    password=${ISC_PASSWORD:-}
  fi
  [ -n "$password" ] ||
    die "cannot read SYSDBA's password from $PASSWORD_FILE (run as root, or set ISC_PASSWORD)"
  printf '%s' "$password"
}

# A login against a file that does not exist: the server answers "no such file" when the
# password is right and SQLSTATE 28000 when it is wrong.
check_login() {
  local password=$1 out
  command -v isql-fb >/dev/null 2>&1 || return 0
  out=$(echo 'quit;' | timeout 20 isql-fb -q -u SYSDBA -p "$password" \
    "localhost:$state_dir/no-such-database.fdb" 2>&1 || true)
  if grep -q 'SQLSTATE = 28000' <<<"$out"; then
    return 1
  fi
}

# A server run by someone other than root needs what the firebird account has.
check_access() {
  [ "$(id -u)" -ne 0 ] || return 0
  local lock_dir=${FIREBIRD_LOCK:-/tmp/firebird} f
  for f in "$SECURITY_DB" "$lock_dir"; do
    if [ -e "$f" ] && { [ ! -r "$f" ] || [ ! -w "$f" ]; }; then
      die "$(id -un) cannot read and write $f; run as root or join the firebird group"
    fi
  done
}

start() {
  mkdir -p "$state_dir"
  state_dir=$(cd "$state_dir" && pwd)
  pid_file=$state_dir/pid
  local log=$state_dir/firebird.log password pid i

  password=$(read_password)
  (
    umask 077
    printf '%s\n' "$password" >"$state_dir/password"
  )
  echo localhost >"$state_dir/host"

  pid=$(recorded_pid)
  if [ -n "$pid" ] && is_server_process "$pid" && port_open; then
    say "the server started earlier from $state_dir (pid $pid) is still running; using it"
  elif port_open; then
    rm -f "$pid_file"
    say "a server already listens on 127.0.0.1:$PORT; using it (it will be left running)"
  else
    if [ -n "$pid" ] && is_server_process "$pid"; then
      stop_process "$pid" # ours from an earlier start, but deaf
    fi
    rm -f "$pid_file"
    [ -x "$SERVER" ] || die "$SERVER is missing (bash scripts/install-deps.sh installs it)"
    check_access
    # Its own session, no terminal and none of our pipes: CTest waits for the test's output
    # to close, and the server outlives this script.
    (cd / && exec setsid "$SERVER" </dev/null >>"$log" 2>&1) &
    pid=$!
    echo "$pid" >"$pid_file"
    for ((i = 0; i < START_TIMEOUT * 5; i++)); do
      if ! is_alive "$pid"; then
        rm -f "$pid_file"
        show_logs "$log" "$SERVER_LOG"
        die "$SERVER ended at once (see $log and $SERVER_LOG)"
      fi
      port_open && break
      sleep 0.2
    done
    if ! port_open; then
      stop_process "$pid"
      rm -f "$pid_file"
      show_logs "$log" "$SERVER_LOG"
      die "$SERVER did not accept connections on 127.0.0.1:$PORT within ${START_TIMEOUT} s" \
        "(see $log and $SERVER_LOG)"
    fi
    say "started $SERVER (pid $pid), listening on 127.0.0.1:$PORT"
  fi

  if ! check_login "$password"; then
    pid=$(recorded_pid)
    if [ -n "$pid" ] && is_server_process "$pid"; then
      stop_process "$pid"
      rm -f "$pid_file"
    fi
    die "the server on 127.0.0.1:$PORT rejects SYSDBA's password from $PASSWORD_FILE"
  fi
}

stop() {
  local pid
  pid=$(recorded_pid)
  if [ -z "$pid" ]; then
    say "this script did not start the server on 127.0.0.1:$PORT; leaving it alone"
    return 0
  fi
  if is_server_process "$pid"; then
    stop_process "$pid"
    say "stopped the server (pid $pid)"
  else
    say "the server started as pid $pid has already ended"
  fi
  rm -f "$pid_file"
}

case $command in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
