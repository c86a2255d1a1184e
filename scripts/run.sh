#!/usr/bin/env bash
# Builds Ordalo, installs it in $ORDALO_HOME (default ~/Ordalo) and starts it.
# The first run also creates the data folder, the database and config.ini; later runs keep them.
set -euo pipefail
ORDALO_HOME=$(realpath -m "${ORDALO_HOME:-$HOME/Ordalo}")
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh
bash scripts/build.sh ordalo ordalo-setup
cmake --install build --prefix "$ORDALO_HOME"
"$ORDALO_HOME/ordalo-setup" "$ORDALO_HOME" "$ORDALO_HOME/dados" "$ORDALO_HOME/share/ordalo"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: neither DISPLAY nor WAYLAND_DISPLAY is set; starting Ordalo under xvfb-run" \
    "(a virtual screen that nobody sees)" >&2
  exec xvfb-run -a "$ORDALO_HOME/ordalo" "$@"
fi
exec "$ORDALO_HOME/ordalo" "$@"
