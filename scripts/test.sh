#!/usr/bin/env bash
# Checks the sources' format, builds Ordalo with its tests (warnings are errors) and runs all
# of them; then builds the tests again with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs those not labelled "server" under them (scripts/sanitize.sh). The tests
# labelled "server" get the Firebird server on loopback from the firebird_server fixture
# (scripts/firebird-server.sh). Before the build, clang-tidy checks the sources
# (scripts/tidy.sh; a file unchanged since a clean check is skipped).
# Extra arguments go to both ctest runs (for example -L server, or -R db_).
# ORDALO_SANITIZE=OFF leaves the sanitizer run out. Exit code: the first failure's, else 0.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh
bash scripts/check-format.sh
bash scripts/tidy.sh
ORDALO_WERROR=ON bash scripts/build.sh
status=0
ctest --test-dir build --output-on-failure "$@" || status=$?
if [ "${ORDALO_SANITIZE:-ON}" != OFF ]; then
  # The tests of several stations are left out here: they run one after the other (one of them
  # restarts the server), about five minutes under the sanitizers. The others run two at a time.
  sanitize_status=0
  bash scripts/sanitize.sh -LE server -j 2 "$@" || sanitize_status=$?
  [ "$status" -ne 0 ] || status=$sanitize_status
fi
exit "$status"
