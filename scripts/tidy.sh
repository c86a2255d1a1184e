#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over every source of src/. Any warning fails.
# clang cannot read GCC's precompiled headers, so the compile commands come from build-tidy/,
# configured without them; only the uic/moc output the sources include is generated there
# (without building the libraries each of those steps would otherwise wait for).
# A clean result is remembered by a hash of the preprocessed file, .clang-tidy and the
# clang-tidy version (in ${XDG_CACHE_HOME:-~/.cache}/ordalo-tidy), so a run checks again only
# what changed, wherever the checkout is.
#   bash scripts/tidy.sh [file...]    no file = every source of src/
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_dir=build-tidy
cmake -S . -B "$build_dir" -DORDALO_PCH=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DBUILD_TESTING=OFF -G "Unix Makefiles" >/dev/null
mapfile -t autogen < <(cmake --build "$build_dir" --target help |
  sed -n 's/^\.\.\. \(ordalo[-_a-z]*_autogen\)$/\1/p' | grep -v '^ordalo_bench_')
# Make's "/fast" targets skip the dependencies.
cmake --build "$build_dir" -j "$(nproc)" --target "${autogen[@]/%//fast}" >/dev/null

exec python3 scripts/tidy-cached.py --build-dir "$build_dir" --jobs "$(nproc)" "$@"
