#!/usr/bin/env bash
# Configures and builds Ordalo in build/ (RelWithDebInfo unless CMAKE_BUILD_TYPE says otherwise).
# Incremental: a second run rebuilds only what changed.
#   bash scripts/build.sh [target...]    no target = everything, tests included
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

configure_args=(-S . -B build)
if [ -n "${CMAKE_BUILD_TYPE:-}" ]; then
  configure_args+=("-DCMAKE_BUILD_TYPE=$CMAKE_BUILD_TYPE")
fi
# ORDALO_WERROR=ON makes a warning an error (the test command sets it); OFF puts it back.
if [ -n "${ORDALO_WERROR:-}" ]; then
  configure_args+=("-DORDALO_WERROR=$ORDALO_WERROR")
fi
# Configuring again is cheap and repairs a build tree whose last configure failed.
cmake "${configure_args[@]}"

build_args=(--build build -j "$(nproc)")
if [ $# -gt 0 ]; then
  build_args+=(--target "$@")
fi
cmake "${build_args[@]}"
