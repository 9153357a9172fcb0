#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60) on a copy of
# its seed corpus and of the inputs that once broke it (fuzz/regressions/<target>/), so the
# folders in the repository stay as they are. Fails when a target finds a crash, a leak, a hang
# or a broken property; the input that did it is kept in the build's artifacts folder, and
# running the target on that file alone shows it again (copy it into fuzz/regressions/<target>/
# and every ordinary test run replays it).
set -euo pipefail
seconds=${1:-60}
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANI_FUZZ_BUILD_DIR:-$top/build-fuzz}
artifacts=$build/artifacts

targets=()
for source in "$top"/fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$source" .cpp)")
done

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANI_FUZZ=ON \
  -DKORVANI_BUILD_APP=OFF -DKORVANI_BUILD_TESTS=OFF -DKORVANI_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=()
for target in "${targets[@]}"; do
  echo "== $target for ${seconds}s"
  mkdir -p "$work/$target"
  cp -R "$top/fuzz/corpus/$target/." "$work/$target/"
  # The inputs found before, under names of their own (one may share a seed's name); the
  # pattern passes over the folder's .gitkeep.
  for found in "$top/fuzz/regressions/$target"/*; do
    if [ -f "$found" ]; then cp "$found" "$work/$target/regression-$(basename "$found")"; fi
  done
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$work/$target"; then
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found a failure in: ${failed[*]} (inputs kept in $artifacts)" >&2
  exit 1
fi
