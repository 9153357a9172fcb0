#!/usr/bin/env bash
# korvani-convert against a one-pass awk script (bench/idx.awk) that writes the same IDX bytes.
#
#   bash bench/convert_vs_awk.sh [POINTS] [RUNS] [NAMES]
#
# POINTS (default 1000000) points are generated as a surveyor's export looks: a count line, then
# "name X Y Z" with names of one to eight bytes, indents and gaps of varied width, and numbers
# with zero to three decimals (values both sides agree on; awk's printf rounds half to even on
# the stored value, the program half away from zero, so values with more decimals could differ).
# idx.awk is checked against the sample IDX and against korvani-convert on the generated list;
# then both are run RUNS times (default 7) in turn, A B A B ..., and the medians of wall time,
# their ratio, the median of each pair's ratio and korvani-convert's peak memory
# (/usr/bin/time -v) are printed.
# KORVANI_CONVERT names the program (default build-speed/tools/convert/korvani-convert: a Release
# build, cmake -DCMAKE_BUILD_TYPE=Release -DKORVANI_BUILD_APP=OFF).
set -euo pipefail
export LC_ALL=C  # awk counts bytes, as the program does

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
points=${1:-1000000}
runs=${2:-7}
# NAMES: "random" (default; names of one to eight bytes, so many clash or repeat and the checks
# warn of them) or "distinct" (names that differ in their first five bytes: no warning of names).
names=${3:-random}
convert=$(realpath "${KORVANI_CONVERT:-$root/build-speed/tools/convert/korvani-convert}")
awk_script="$here/idx.awk"
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The sample pair: idx.awk must write the sample IDX byte for byte (kept with LF, written CR LF).
awk -f "$awk_script" "$root/ui/guide_texts/sample_points.txt" >sample.idx
sed 's/$/\r/' "$root/ui/guide_texts/sample_idx.txt" | cmp -s - sample.idx ||
  { echo "idx.awk differs from the sample IDX" >&2; exit 1; }

awk -v n="$points" -v names="$names" 'BEGIN {
  srand(20261216)
  printf "%6d\n", n
  digits = "ABCDEFGHJKLMNPQRSTabcdefpq0123456789"
  for (i = 1; i <= n; i++) {
    len = 1 + int(rand() * 8); name = ""
    for (k = 0; k < len; k++) name = name substr(digits, 1 + int(rand() * 36), 1)
    if (names == "distinct") {
      # the point number in five letters of base 36, then the random tail: unique in five bytes
      name = ""
      v = i
      for (k = 0; k < 5; k++) { name = substr(digits, 1 + v % 36, 1) name; v = int(v / 36) }
      name = name substr("xyz", 1, int(rand() * 4))
    }
    d = int(rand() * 4); scale = 10 ^ d
    x = int(rand() * 9000000 * scale) / scale + 100000
    y = int(rand() * 9000000 * scale) / scale + 100000
    z = int((rand() * 2000 - 500) * scale) / scale
    fmt = "%." d "f"
    printf "%*s%s%*s" fmt "%*s" fmt "%*s" fmt "\n", int(rand() * 3), "", name, 1 + int(rand() * 3), "", \
      x, 1 + int(rand() * 3), "", y, 1 + int(rand() * 3), "", z
  }
}' >points.txt
echo "list: $points points, $(stat -c %s points.txt) bytes"

awk -f "$awk_script" points.txt >awk.idx
"$convert" --yes points.txt >/dev/null 2>&1
cmp -s awk.idx points.txt.idx || { echo "idx.awk and korvani-convert differ on the list" >&2; exit 1; }
echo "idx.awk writes korvani-convert's bytes on the list"
echo "korvani-convert warns $("$convert" --yes points.txt 2>&1 >/dev/null | grep -c 'предупреждение' || true) times"

now() { echo "${EPOCHREALTIME/,/.}"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: >convert.times
: >awk.times
: >pair.ratios
for ((r = 0; r <= runs; r++)); do
  t0=$(now); "$convert" --yes points.txt >/dev/null 2>&1; t1=$(now)
  awk -f "$awk_script" points.txt >awk.idx; t2=$(now)
  ((r == 0)) && continue  # a warm-up pair
  awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }' >>convert.times
  awk -v a="$t1" -v b="$t2" 'BEGIN { print b - a }' >>awk.times
  # The ratio of each pair run back to back: the machine's speed drifts less within a pair.
  awk -v a="$t0" -v b="$t1" -v c="$t2" 'BEGIN { print (b - a) / (c - b) }' >>pair.ratios
done
convert_median=$(median <convert.times)
awk_median=$(median <awk.times)
pair_median=$(median <pair.ratios)
/usr/bin/time -v "$convert" --yes points.txt >/dev/null 2>time.txt
peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' time.txt)
awk -v c="$convert_median" -v a="$awk_median" -v p="$pair_median" -v n="$runs" -v kb="$peak_kb" 'BEGIN {
  printf "korvani-convert %.3f s, awk %.3f s (medians of %d), ratio %.2f\n", c, a, n, c / a
  printf "median of the ratios of the pairs %.2f\n", p
  printf "korvani-convert peak memory %.1f MB\n", kb / 1024
}' 
