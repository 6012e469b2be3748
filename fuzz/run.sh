#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets into build-fuzz/ and runs each for SECONDS seconds,
# one after another, starting from its committed seeds in fuzz/corpus/.
# Prints executions and crashes per target; exits 1 when any target crashed.
# What a run finds is kept in build-fuzz/corpus/TARGET, crash inputs in
# build-fuzz/crashes/TARGET (copy those into fuzz/corpus/TARGET once fixed).
#
#   fuzz/run.sh SECONDS [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
  targets=(dbf_table_fuzz table_views_fuzz report_files_fuzz result_file_fuzz name_file_fuzz)

build=$root/build-fuzz
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null

# Seeds that live elsewhere in the tree, read in place so that new ones count.
declare -A more_seeds=(
  [dbf_table_fuzz]="$root/tests/fixtures/bad $root/tests/fixtures/dbf"
  [table_views_fuzz]="$root/tests/fixtures/bad"
)

crashed=0
for target in "${targets[@]}"; do
  found=$build/corpus/$target
  crashes=$build/crashes/$target
  log=$build/$target.log
  mkdir -p "$found"
  rm -rf "$crashes" && mkdir -p "$crashes"
  # A crash ends the run early; its exit status is read from the artifacts.
  # Corpus paths must be absolute: a target moves into its scratch folder
  # before it reads the next input.
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" \
    "$found" "$root/fuzz/corpus/$target" ${more_seeds[$target]:-} >"$log" 2>&1 || true
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  count=$(find "$crashes" -type f | wc -l)
  echo "$target: ${runs:-0} executions, $count crashes"
  if [ "$count" -gt 0 ] || [ -z "$runs" ]; then
    crashed=1
    echo "  see $log and $crashes" >&2
  fi
done
exit "$crashed"
