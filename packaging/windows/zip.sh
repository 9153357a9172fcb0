#!/usr/bin/env bash
# Builds the Windows programs with MinGW-w64 and packs dist/Korvani-<version>-win64.zip
# (Korvani.exe, korvani-convert.exe and a Russian read-me). Installs the cross compiler when
# missing, through sudo when not root. KORVANI_WIN_BUILD_DIR chooses the build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${KORVANI_WIN_BUILD_DIR:-$top/build-win}
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y g++-mingw-w64-x86-64-posix googletest cmake make
fi
bash "$top/packaging/windows/libraries.sh" "$build"
cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target windows_zip
ls -l "$top"/dist/Korvani-*-win64.zip
