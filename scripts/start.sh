#!/usr/bin/env bash
# Installs what is missing, builds Korvani and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target Korvani -j"$(nproc)"
exec "$top/build/app/qt/Korvani"
