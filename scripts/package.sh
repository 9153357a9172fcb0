#!/usr/bin/env bash
# Builds what users install into dist/: the Debian package korvani_<version>_amd64.deb (built in
# build-package/) and the Windows zip (packaging/windows/zip.sh). Installs what is missing with
# apt-get, through sudo when not root. "package.sh deb" or "package.sh windows" builds one of them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
what=${1:-all}
case $what in
  all | deb | windows) ;;
  *) echo "usage: $0 [deb | windows]" >&2; exit 2 ;;
esac

if [ "$what" != windows ]; then
  # dpkg-shlibdeps (dpkg-dev) and file let CPack derive the package's dependencies.
  bash "$top/scripts/install-deps.sh" dpkg-dev file
  build=$top/build-package
  # Debian's hardening flags, as a package built by Debian's own tools gets them.
  flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
    -DKORVANI_BUILD_TESTS=OFF -DKORVANI_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)"
  rm -f "$build"/korvani_*.deb
  (cd "$build" && cpack -G DEB)
  mkdir -p "$top/dist"
  rm -f "$top"/dist/korvani_*.deb
  cp "$build"/korvani_*.deb "$top/dist/"
  ls -l "$top"/dist/korvani_*.deb
fi

if [ "$what" != deb ]; then
  bash "$top/packaging/windows/zip.sh"
fi
