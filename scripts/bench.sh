#!/usr/bin/env bash
# Builds the benchmark tool in build/ and runs every benchmark, ending with the table of
# figures. The synthetic databases are made on the first run (a few minutes) and kept in
# build/bench-data/ for the next ones.
#   bash scripts/bench.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/build.sh ordalo_bench
QT_QPA_PLATFORM=offscreen build/bench/ordalo_bench build/bench-data
