#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# resultview's window while it loads, prints and saves a million-line
# result: how long its event loop stalls, how much memory the print adds,
# and a print to a print queue against the same print to a PDF file.
#   bench/window_stalls.sh [ROUNDS]        (3 rounds unless told)
# Uses BUILD_DIR (default build/) and DETAIL_LINES (1000000); the data is
# made once in BUILD_DIR/bench-data/window. Run as root it starts the e2e
# print queue (scripts/start-cups.sh) and prints to it too; as another user
# that figure is not measured. compare.sh runs it at its end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
rounds=${1:-3}
detail_lines=${DETAIL_LINES:-1000000}
data=$build/bench-data/window
out=$data/out
export QT_QPA_PLATFORM=offscreen

[[ -x $build/bench/print_save_bench ]] || cmake --build "$build" -j2 --target print_save_bench
if [[ ! -f $data/stamp || $(cat "$data/stamp") != "$detail_lines" ]]; then
  echo "making a result of $detail_lines lines in $data (once)"
  rm -rf "$data"
  mkdir -p "$data/results"
  python3 "$root/tools/make_reports.py" --records $((detail_lines - 3)) "$data/results" >/dev/null
  rm "$data/results/dettitle.txt"
  mv "$data/results/test.txt" "$data/results/detail.txt"
  printf 'detail.txt\r\nsummary.txt\r\n' >"$data/results/filename"
  echo "$detail_lines" >"$data/stamp"
fi
rm -rf "$out"
mkdir -p "$out"
detail_mb=$(du -m --apparent-size "$data/results/detail.txt" | cut -f1)

queue=""
jobs_dir=""
if [[ $(id -u) -eq 0 ]] && jobs_dir=$("$root/scripts/start-cups.sh" 2>/dev/null); then
  queue=e2e-pdf
fi

# run NAME ARGS...: appends "wall_s stall_ms added_mb" to $out/NAME.
run() {
  local name=$1
  shift
  "$build/bench/print_save_bench" "$data/results" "$@" >"$out/run.tmp" 2>"$out/run.err" ||
    { echo "failed: $*"; cat "$out/run.err"; exit 1; }
  awk '$1 == "BENCH" { for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] } }
       $1 == "STALL" { for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] } }
       END { print v["wall_s"], v["stall_ms"], v["added_mb"] }' "$out/run.tmp" >>"$out/$name"
}
# The queue's jobs are big: each is removed once the queue has kept it.
drop_new_jobs() {
  local before=$1
  for _ in $(seq 1 600); do
    [[ -z $(lpstat -o "$queue" 2>/dev/null) ]] && break
    sleep 0.2
  done
  comm -13 "$before" <(ls "$jobs_dir" | sort) | while read -r name; do rm -f "$jobs_dir/$name"; done
}

echo "== $rounds rounds on a result of $detail_lines lines ($detail_mb MB)"
for ((round = 1; round <= rounds; ++round)); do
  echo "round $round"
  run load load
  run print-pdf print pdf "$out/print.pdf"
  rm -f "$out/print.pdf"
  if [[ -n $queue ]]; then
    ls "$jobs_dir" | sort >"$out/jobs.before"
    run print-queue print cups "$queue"
    drop_new_jobs "$out/jobs.before"
  fi
  run save save "$out/saved.txt"
  rm -f "$out/saved.txt"
done

median() {  # FILE COLUMN
  [[ -f $out/$1 ]] || { echo nan; return; }
  sort -g -k"$2,$2" "$out/$1" | awk -v c="$2" '{ a[NR] = $c } END {
    print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print (a != "nan" && a <= b ? "met" : "NOT met") }'; }

echo
echo "== medians of $rounds rounds (wall s, longest stall ms, peak memory added MB)"
for name in load print-pdf print-queue save; do
  [[ -f $out/$name ]] || continue
  printf '%-14s %8s s  stall %6s ms  added %7s MB\n' "$name" "$(median $name 1)" \
    "$(median $name 2)" "$(median $name 3)"
done
echo
echo "== goals"
printf 'stall, %s-line load     %s ms  (<= 100: %s)\n' "$detail_lines" "$(median load 2)" \
  "$(verdict "$(median load 2)" 100)"
stall=$(median print-pdf 2)
if [[ -n $queue ]]; then
  stall=$(awk -v a="$stall" -v b="$(median print-queue 2)" 'BEGIN { print (a > b ? a : b) }')
fi
printf 'stall, %s-line print    %s ms  (<= 100: %s)\n' "$detail_lines" "$stall" \
  "$(verdict "$stall" 100)"
printf 'stall, %s MB save           %s ms  (<= 100: %s)\n' "$detail_mb" "$(median save 2)" \
  "$(verdict "$(median save 2)" 100)"
added=$(median print-pdf 3)
if [[ -n $queue ]]; then
  added=$(awk -v a="$added" -v b="$(median print-queue 3)" 'BEGIN { print (a > b ? a : b) }')
fi
printf 'print peak memory added     %s MB  (<= 64: %s)\n' "$added" "$(verdict "$added" 64)"
if [[ -n $queue ]]; then
  to_queue=$(awk -v a="$(median print-queue 1)" -v b="$(median print-pdf 1)" \
    'BEGIN { printf "%.2f", a / b }')
  printf 'print to queue / to PDF     %s  (<= 1.2: %s)\n' "$to_queue" "$(verdict "$to_queue" 1.2)"
else
  echo 'print to queue / to PDF     not measured (needs root for the print queue)'
fi
