#!/usr/bin/env bash
# The Firebird server on loopback for the tests of several stations (and for trying a second
# station by hand).
#
#   firebird-server.sh start   <stateDir>  use the server listening on 127.0.0.1:3050, or start one
#   firebird-server.sh stop    <stateDir>  stop the server if "start" started it and no other
#                                          user of it is left
#   firebird-server.sh restart <stateDir>  stop and start it again (the tests of a lost
#                                          connection); exit 3 when it may not be restarted
#   firebird-server.sh owned   <stateDir>  exit 0 if "restart" may restart it now, else 3
#
# <stateDir> receives: host (the host part of a connection string), password (SYSDBA's password)
# and firebird.log (the server's own output).
#
# Several test runs (build/, build-asan/, other worktrees) share the one port, so they share the
# server: each "start" registers its state folder, with the process that called it (CTest), in
# a folder of this user's (ordalo-firebird-server-<uid> in $TMPDIR or /tmp), under a lock. The
# server is stopped by the last "stop", and only if one of these scripts started it; a run that
# ended without "stop" no longer counts once its process is gone. "restart" refuses while
# another run is registered, since its tests would lose their connections.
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
# Longer than a restart by another run (a stop and a start, each within its timeout).
readonly LOCK_TIMEOUT=150
# Exit code of "restart" and "owned" when the server may not be restarted.
readonly NOT_OURS=3

die() {
  echo "firebird-server: $*" >&2
  exit 1
}
say() { echo "firebird-server: $*"; }

usage() { die "usage: $0 start|stop|restart|owned <stateDir>"; }

[ $# -eq 2 ] || usage
command=$1
state_dir=$2
shared_dir=${TMPDIR:-/tmp}/ordalo-firebird-server-$(id -u)
# The server started by one of these scripts, whichever run started it.
server_pid_file=$shared_dir/pid
users_dir=$shared_dir/users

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

# The start time of a process (in clock ticks since boot): with the pid, it names the process
# even after its pid is given to another.
start_time() {
  local stat fields
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  # Field 22 of the line; the text after ") " begins at field 3.
  read -r -a fields <<<"$stat"
  printf '%s' "${fields[19]}"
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

# The shared folder is this user's alone: made with mode 700 and refused if it is a symbolic
# link or someone else's. Its lock is held (on fd 9) until the script ends.
lock_shared() {
  local d
  for d in "$shared_dir" "$users_dir"; do
    [ -e "$d" ] || mkdir -m 700 "$d" 2>/dev/null || true # another run may make it first
    if [ -L "$d" ] || [ ! -d "$d" ] || [ ! -O "$d" ] || [ "$(stat -c %a "$d")" != 700 ]; then
      die "$d is not a folder of $(id -un)'s alone (mode 700); remove it"
    fi
  done
  exec 9>>"$shared_dir/lock"
  flock -w "$LOCK_TIMEOUT" 9 ||
    die "another run held $shared_dir/lock for more than $LOCK_TIMEOUT s"
}

# The registry names a run by its state folder's absolute path.
absolute_state_dir() {
  if [ -d "$state_dir" ]; then state_dir=$(cd "$state_dir" && pwd); fi
}

# A run's entry: named after its state folder; holds the pid and start time of its process.
user_file() {
  printf '%s' "$1" | md5sum | cut -d' ' -f1 | sed "s|^|$users_dir/|"
}

register() {
  local caller=$PPID
  printf '%s %s %s\n' "$caller" "$(start_time "$caller")" "$state_dir" >"$(user_file "$state_dir")"
}

# The state folders of the runs still registered other than this one; entries whose process
# has ended are removed.
other_users() {
  local f pid started dir
  for f in "$users_dir"/*; do
    [ -f "$f" ] || continue
    read -r pid started dir <"$f" || true
    if ! is_alive "$pid" || [ "$(start_time "$pid")" != "$started" ]; then
      rm -f "$f"
    elif [ "$dir" != "$state_dir" ]; then
      printf '%s\n' "$dir"
    fi
  done
}

recorded_pid() {
  if [ -f "$server_pid_file" ]; then cat "$server_pid_file"; fi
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

# Starts the server and waits until it accepts connections.
launch() {
  local log=$state_dir/firebird.log pid i
  [ -x "$SERVER" ] || die "$SERVER is missing (bash scripts/install-deps.sh installs it)"
  check_access
  # Its own session, no terminal and none of our pipes: CTest waits for the test's output
  # to close, and the server outlives this script. Nor the lock: it would hold it for good.
  (cd / && exec setsid "$SERVER" </dev/null >>"$log" 2>&1 9>&-) &
  pid=$!
  echo "$pid" >"$server_pid_file"
  for ((i = 0; i < START_TIMEOUT * 5; i++)); do
    if ! is_alive "$pid"; then
      rm -f "$server_pid_file"
      show_logs "$log" "$SERVER_LOG"
      die "$SERVER ended at once (see $log and $SERVER_LOG)"
    fi
    port_open && break
    sleep 0.2
  done
  if ! port_open; then
    stop_process "$pid"
    rm -f "$server_pid_file"
    show_logs "$log" "$SERVER_LOG"
    die "$SERVER did not accept connections on 127.0.0.1:$PORT within ${START_TIMEOUT} s" \
      "(see $log and $SERVER_LOG)"
  fi
  say "started $SERVER (pid $pid), listening on 127.0.0.1:$PORT"
}

start() {
  mkdir -p "$state_dir"
  absolute_state_dir
  local password pid

  password=$(read_password)
  (
    umask 077
    printf '%s\n' "$password" >"$state_dir/password"
  )
  echo localhost >"$state_dir/host"
  rm -f "$state_dir/pid" # written by earlier versions of this script

  lock_shared
  register
  pid=$(recorded_pid)
  if [ -n "$pid" ] && is_server_process "$pid" && port_open; then
    say "the server started earlier by this script (pid $pid) is still running; using it"
  elif port_open; then
    rm -f "$server_pid_file"
    say "a server already listens on 127.0.0.1:$PORT; using it (it will be left running)"
  else
    if [ -n "$pid" ] && is_server_process "$pid"; then
      stop_process "$pid" # ours from an earlier start, but deaf
    fi
    rm -f "$server_pid_file"
    launch
  fi

  if ! check_login "$password"; then
    pid=$(recorded_pid)
    if [ -n "$pid" ] && is_server_process "$pid" && [ -z "$(other_users)" ]; then
      stop_process "$pid"
      rm -f "$server_pid_file"
    fi
    rm -f "$(user_file "$state_dir")"
    die "the server on 127.0.0.1:$PORT rejects SYSDBA's password from $PASSWORD_FILE"
  fi
}

stop() {
  local pid others
  absolute_state_dir
  lock_shared
  rm -f "$(user_file "$state_dir")"
  others=$(other_users)
  pid=$(recorded_pid)
  if [ -z "$pid" ]; then
    say "this script did not start the server on 127.0.0.1:$PORT; leaving it alone"
  elif [ -n "$others" ]; then
    say "the server is still used by the tests of $(paste -sd ' ' <<<"$others"); leaving it running"
  elif is_server_process "$pid"; then
    stop_process "$pid"
    rm -f "$server_pid_file"
    say "stopped the server (pid $pid)"
  else
    rm -f "$server_pid_file"
    say "the server started as pid $pid has already ended"
  fi
}

# Why "restart" may not restart the server now; empty when it may. The lock must be held.
not_restartable() {
  local pid others
  pid=$(recorded_pid)
  others=$(other_users)
  if [ -z "$pid" ] || ! is_server_process "$pid"; then
    echo "the server on 127.0.0.1:$PORT was not started by this script"
  elif [ -n "$others" ]; then
    echo "the server is also used by the tests of $(paste -sd ' ' <<<"$others")"
  fi
}

owned() {
  local why
  absolute_state_dir
  lock_shared
  why=$(not_restartable)
  if [ -n "$why" ]; then
    say "$why"
    exit "$NOT_OURS"
  fi
}

# The lock is held throughout, so no other run starts to use the server while it is down.
restart() {
  local why
  absolute_state_dir
  lock_shared
  why=$(not_restartable)
  if [ -n "$why" ]; then
    say "$why; not restarting it"
    exit "$NOT_OURS"
  fi
  stop_process "$(recorded_pid)"
  rm -f "$server_pid_file"
  say "stopped the server"
  launch
}

case $command in
  start) start ;;
  stop) stop ;;
  restart) restart ;;
  owned) owned ;;
  *) usage ;;
esac
