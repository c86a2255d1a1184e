#!/usr/bin/env bash
# Builds the Debian package build/ordalo_<version>_amd64.deb with CPack and checks it with
# lintian, desktop-file-validate and appstreamcli. The tools it needs are installed only when
# missing. The build in build/ is the one the run and test commands use: packaging adds no
# second tree and leaves the run command's installation layout as it is.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh
tools=(dpkg-dev lintian desktop-file-utils appstream librsvg2-bin)
missing=()
for p in "${tools[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || {
      echo "package.sh: missing packages: ${missing[*]} (run as root)" >&2
      exit 1
    }
    as_root=(sudo)
  fi
  echo "package.sh: installing ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${missing[@]}"
fi

bash scripts/build.sh ordalo ordalo-setup ordalo_package_files
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
rm -f build/ordalo_*_amd64.deb
(cd build && cpack -G DEB --config CPackConfig.cmake)
deb=build/ordalo_${version}_amd64.deb
[ -f "$deb" ] || {
  echo "package.sh: CPack made no $deb" >&2
  exit 1
}

echo "package.sh: checking $deb"
# The menu entry and the metadata are checked as the package holds them.
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
status=0
lintian --fail-on error "$deb" || status=1
desktop-file-validate "$contents"/usr/share/applications/*.desktop || status=1
# --no-net: the screenshot's address is not fetched.
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml || status=1
[ $status -eq 0 ] && echo "package.sh: $deb made and checked"
exit $status
