#!/usr/bin/env bash
# The libraries the Windows programs link statically besides the MinGW runtime: zlib as Debian
# builds it for MinGW, libzip and expat built here with the MinGW toolchain from Debian's own
# source packages, into BUILD/libraries (kept there: a second run builds nothing). The Windows
# configure step finds them there (cmake/mingw-w64-x86_64.cmake).
# Usage: libraries.sh BUILD. Installs what is missing with apt-get, through sudo when not root.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$build/libraries
sources=$build/library-sources
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
packages=(libzip expat)
stamp=$prefix/built
if [ -f "$stamp" ]; then
  exit 0
fi

missing=()
for package in libz-mingw-w64-dev dpkg-dev cmake make g++-mingw-w64-x86-64-posix; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
# The sources come from the machine's own archive: when it has no deb-src entry, one is made from
# its deb entries.
if ! grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee /etc/apt/sources.list.d/korvani-deb-src.sources >/dev/null
  else
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      as_root tee /etc/apt/sources.list.d/korvani-deb-src.list >/dev/null
  fi
  as_root apt-get update
elif [ ${#missing[@]} -ne 0 ]; then
  as_root apt-get update
fi
if [ ${#missing[@]} -ne 0 ]; then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

rm -rf "$sources" "$prefix"
mkdir -p "$sources"
(cd "$sources" && apt-get source --only-source "${packages[@]}")
toolchain=$top/cmake/mingw-w64-x86_64.cmake
common=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

# libzip with zlib only: a workbook is deflated or stored, never encrypted or compressed otherwise.
libzip_dir=$(find "$sources" -maxdepth 1 -type d -name 'libzip-*' | head -n 1)
cmake -S "$libzip_dir" -B "$sources/build-libzip" "${common[@]}" \
  -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF \
  -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF >/dev/null
cmake --build "$sources/build-libzip" -j"${KORVANI_JOBS:-2}"
cmake --install "$sources/build-libzip" >/dev/null

expat_dir=$(find "$sources" -maxdepth 1 -type d -name 'expat-*' | head -n 1)
cmake -S "$expat_dir/expat" -B "$sources/build-expat" "${common[@]}" \
  -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
  -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF >/dev/null
# Debian's security patches test "#if XML_DTD == 1", as its own autotools build defines it; the
# CMake build defines XML_DTD empty.
sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$sources/build-expat/expat_config.h"
cmake --build "$sources/build-expat" -j"${KORVANI_JOBS:-2}"
cmake --install "$sources/build-expat" >/dev/null

touch "$stamp"
