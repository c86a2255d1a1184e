#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over every source of src/. Any warning fails.
# clang cannot read GCC's precompiled headers, so the compile commands come from build-tidy/,
# configured without them and never built: the only generated files the sources include are
# uic's form headers, made here directly (no source includes moc output).
# A clean result is remembered by a hash of the preprocessed file, .clang-tidy and the
# clang-tidy version (in ${XDG_CACHE_HOME:-~/.cache}/ordalo-tidy), so a run checks again only
# what changed, wherever the checkout is.
#   bash scripts/tidy.sh [file...]    no file = every source of src/
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_dir=build-tidy
cmake -S . -B "$build_dir" -DORDALO_PCH=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DBUILD_TESTING=OFF >/dev/null

uic_dir=$build_dir/uic
uic=$(qtpaths6 --query QT_HOST_LIBEXECS)/uic
mkdir -p "$uic_dir"
for form in src/*/*.ui; do
  header=$uic_dir/ui_$(basename "${form%.ui}").h
  [ "$header" -nt "$form" ] || "$uic" "$form" -o "$header"
done

exec python3 scripts/tidy-cached.py --build-dir "$build_dir" --include-dir "$uic_dir" \
  --jobs "$(nproc)" "$@"
