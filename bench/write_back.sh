#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The chemical view's first fill of a table whose zero weights it empties,
# against the fill of the same table with nothing to empty, on the disk
# (not in memory: the cost measured is the disk's).
#   bench/write_back.sh [ROUNDS]        (5 rounds unless told)
# Environment: BUILD_DIR (build/), RECORDS (250000), ZEROS (100000),
# DATA_DIR (BUILD_DIR/bench-write-back; must be on a disk, not tmpfs).
# Each round fills a fresh copy of each table, alternating the two; the
# goal is a median ratio of at most 1.3.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
rounds=${1:-5}
records=${RECORDS:-250000}
zeros=${ZEROS:-100000}
data=${DATA_DIR:-$build/bench-write-back}
export QT_QPA_PLATFORM=offscreen

targets=(big_chemical_table tablescope_bench)
missing=0
for target in "${targets[@]}"; do [[ -x $build/bench/$target ]] || missing=1; done
if ((missing)); then
  cmake -S "$root" -B "$build" -DBUILD_BENCHMARKS=ON >/dev/null
  cmake --build "$build" -j2 --target "${targets[@]}"
fi
bin=$build/bench

mkdir -p "$data/none" "$data/zeros" "$data/run"
if [[ $(stat -f -c %T "$data") == tmpfs ]]; then
  echo "$data is in memory, where a flush costs nothing; set DATA_DIR to a folder on a disk" >&2
  exit 2
fi
"$bin/big_chemical_table" "$data/none/CHEMICAL.DBF" "$records"
"$bin/big_chemical_table" "$data/zeros/CHEMICAL.DBF" "$records" "$zeros"

# Seconds of one fill of a fresh copy of TABLE_FOLDER's table.
fill() {
  cp "$1/CHEMICAL.DBF" "$data/run/CHEMICAL.DBF"
  sync
  "$bin/tablescope_bench" "$data/run" --no-copy |
    sed -n 's/^BENCH tablescope.fill wall_s=\([0-9.]*\).*/\1/p'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

none=() with=()
for ((round = 1; round <= rounds; ++round)); do
  none+=("$(fill "$data/none")")
  with+=("$(fill "$data/zeros")")
  echo "round $round: no zeros ${none[-1]} s, $zeros zeros ${with[-1]} s"
done
a=$(printf '%s\n' "${none[@]}" | median)
b=$(printf '%s\n' "${with[@]}" | median)
ratio=$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", b / a }')
verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.3 ? "met" : "not met") }')
echo "first fill of $records records: no zeros $a s, $zeros zero weights $b s (median of $rounds)"
echo "goal: with zeros <= 1.3x without: ${ratio}x, $verdict"
rm -rf "$data/run"
