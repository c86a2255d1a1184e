#!/usr/bin/env bash
# Checks the sources' format, builds Ordalo with its tests (warnings are errors) and runs all
# of them. The tests labelled "server" get the Firebird server on loopback from the
# firebird_server fixture (scripts/firebird-server.sh). Then clang-tidy over the sources
# (scripts/tidy.sh) and the same tests built with the address and undefined-behaviour
# sanitizers (scripts/sanitize.sh); each stage runs even when an earlier one failed.
# Extra arguments go to both ctest runs (for example -L server, or -R db_).
# Exit code: 0 when every stage passed, else that of the first that failed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh
bash scripts/check-format.sh
ORDALO_WERROR=ON bash scripts/build.sh
status=0
stage() {
  local rc=0
  "$@" || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "test: '$*' failed (exit code $rc)" >&2
    [ "$status" -ne 0 ] || status=$rc
  fi
}
stage ctest --test-dir build --output-on-failure "$@"
stage bash scripts/tidy.sh
stage bash scripts/sanitize.sh "$@"
exit "$status"
