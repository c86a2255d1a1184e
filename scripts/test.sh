#!/usr/bin/env bash
# Checks the sources' format, builds Ordalo with its tests (warnings are errors) and runs all
# of them. The tests labelled "server" get the Firebird server on loopback from the
# firebird_server fixture (scripts/firebird-server.sh). Before the build, clang-tidy checks the
# sources (scripts/tidy.sh; a file unchanged since a clean check is skipped).
# Extra arguments go to ctest (for example -L server, or -R db_). Exit code: ctest's.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh
bash scripts/check-format.sh
bash scripts/tidy.sh
ORDALO_WERROR=ON bash scripts/build.sh
exec ctest --test-dir build --output-on-failure "$@"
