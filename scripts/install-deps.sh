#!/usr/bin/env bash
# Installs the Debian 12 packages Ordalo needs to build, run and test. Safe to run again:
# apt is touched only when something is missing.
set -euo pipefail

packages=(
  g++ cmake
  qt6-base-dev qt6-base-dev-tools
  qt6-charts-dev             # the charts of sales and commissions
  libqt6opengl6-dev          # Qt Charts' CMake package needs Qt OpenGL's, which it does not pull in
  libgl1-mesa-dev            # Qt6 Gui's CMake package needs the GL headers
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  firebird3.0-server         # only for the tests of several stations (scripts/firebird-server.sh)
  firebird3.0-examples
  libquazip1-qt6-dev
  xdg-utils fonts-liberation2
  qt6-translations-l10n      # Qt's own dialogs in Brazilian Portuguese
  tango-icon-theme           # toolbar pictures (PNG, no SVG icon engine needed)
  ccache                     # keeps rebuilds of a fresh clone short
  lld                        # links the test programs faster than the default linker
  clang-format               # the test command checks the sources' format
  clang clang-tidy python3   # the test command's static checks (scripts/tidy.sh)
  xvfb xauth                 # running without a screen (run.sh under xvfb-run)
  poppler-utils              # the tests read the order PDFs back (pdftotext, pdffonts)
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: run this script as root (sudo is not available)" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  "${missing[@]}"
