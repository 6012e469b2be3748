#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Our programs against peer tools on the same big files, headless.
#   bench/compare.sh [ROUNDS]        (5 rounds unless told)
# Uses BUILD_DIR (default build/, as ./test.sh leaves it) and builds there
# only the benchmark targets it lacks. The data is made once and kept in
# BUILD_DIR/bench-data. The machine may be shared and its speed drifts, so
# every figure is a median over rounds that alternate our program and the
# peer, and the verdicts are ratios within one run.
# Environment: BUILD_DIR, RECORDS (1000000), REPORT_LINES (100000),
# DETAIL_LINES (1000000), SLOW_ROUNDS (1: rounds of the million-line prints).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
rounds=${1:-5}
slow_rounds=${SLOW_ROUNDS:-1}
records=${RECORDS:-1000000}
report_lines=${REPORT_LINES:-100000}
detail_lines=${DETAIL_LINES:-1000000}
data=$build/bench-data
out=$data/out
export QT_QPA_PLATFORM=offscreen

# --- tools -----------------------------------------------------------------
need=()
command -v dbview >/dev/null || need+=(dbview)
command -v ogr2ogr >/dev/null || need+=(gdal-bin)
/usr/bin/python3 -c 'import dbfread' 2>/dev/null || need+=(python3-dbfread)
command -v paps >/dev/null || need+=(paps)
[[ -x /usr/bin/time ]] || need+=(time)
if ((${#need[@]})); then
  echo "installing peers: ${need[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

targets=(big_chemical_table big_view_tables tablescope_bench scoreview_bench resultview_bench
  startup_bench)
missing=0
for target in "${targets[@]}"; do [[ -x $build/bench/$target ]] || missing=1; done
if ((missing)); then
  if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DWARNINGS_AS_ERRORS=ON >/dev/null
  fi
  cmake -S "$root" -B "$build" -DBUILD_BENCHMARKS=ON >/dev/null
  cmake --build "$build" -j2 --target "${targets[@]}"
fi
bin=$build/bench

# --- data ------------------------------------------------------------------
stamp="$records $report_lines $detail_lines views"
if [[ ! -f $data/stamp || $(cat "$data/stamp") != "$stamp" ]]; then
  echo "making the data in $data (once)"
  rm -rf "$data"
  "$root/bench/make_big_data" "$build" "$data" "$records" "$report_lines" "$detail_lines"
  echo "$stamp" >"$data/stamp"
fi
# The chemical view may write back to its table: it gets a copy of the examples.
rm -rf "$data/examples" "$out"
mkdir -p "$out"
cp -r "$root/examples" "$data/examples"
table=$data/table/CHEMICAL.DBF
# The six other views of tablescope: mode word and table file.
views=(environment:ENVIRNMT.DBF material:MAT_EVT.DBF people:PEOP_EVT.DBF prod_chm:PROD_CHM.DBF
  product_evt:PROD_EVT.DBF product_for:PROD_FOR.DBF)
table_mb=$(du -m --apparent-size "$table" | cut -f1)
detail_mb=$(du -m --apparent-size "$data/results/detail.txt" | cut -f1)
report_mb=$(du -m --apparent-size "$data/report/test.txt" | cut -f1)

# --- measuring -------------------------------------------------------------
# Each sample is appended to $out/NAME as "wall_s cpu_s peak_rss_mb".
peer() {
  local name=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$out/time.tmp" "$@" >/dev/null 2>"$out/$name.err" ||
    { echo "$name failed:"; cat "$out/$name.err"; exit 1; }
  awk '{ printf "%s %.3f %.1f\n", $1, $2 + $3, $4 / 1024 }' "$out/time.tmp" >>"$out/$name"
}
# Our benchmark drivers print "BENCH name wall_s=.. cpu_s=.. peak_rss_mb=.. peak_private_mb=..".
# SUFFIX, when set, is added to the name (the one-core runs).
ours() {
  "$@" >"$out/ours.tmp" 2>"$out/ours.err" || { echo "failed: $*"; cat "$out/ours.err"; exit 1; }
  awk '$1 == "BENCH" {
         for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
         print v["wall_s"], v["cpu_s"], v["peak_rss_mb"], v["peak_private_mb"] >> (dir "/" $2 suffix)
       }' dir="$out" suffix="${SUFFIX:-}" "$out/ours.tmp"
}
# median FILE COLUMN
median() {
  sort -g -k"$2,$2" "$out/$1" | awk -v c="$2" '{ a[NR] = $c } END {
    if (NR == 0) { print "nan"; exit }
    print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b ? "met" : "NOT met") }'; }

paps_args=(--encoding=CP1252 --landscape --font="Monospace 8")
paps_format="PostScript (this paps has no PDF output)"
if paps --help 2>&1 | grep -q -- '--format'; then
  paps_args+=(--format=pdf)
  paps_format="PDF"
fi

dbfread_to_text='
import sys
from dbfread import DBF
for record in DBF(sys.argv[1], char_decode_errors="replace"):
    for value in record.values():
        str(value)
'

echo "== $rounds rounds, alternating (table $table_mb MB, detail file $detail_mb MB)"
for ((round = 1; round <= rounds; ++round)); do
  echo "round $round"
  ours "$bin/tablescope_bench" "$data/table"
  peer dbview dbview -b -t "$table"
  peer ogr2ogr ogr2ogr -f CSV /vsistdout/ "$table"
  peer dbfread /usr/bin/python3 -c "$dbfread_to_text" "$table"
  peer cat cat "$table"
  for view in "${views[@]}"; do
    ours "$bin/tablescope_bench" "$data/views" --view "${view%%:*}"
    peer "dbview.${view%%:*}" dbview -b -t "$data/views/${view#*:}"
  done
  # A user's machine is rarely idle: the same walks with one core each.
  SUFFIX=.1core ours taskset -c 0 "$bin/tablescope_bench" "$data/table"
  peer dbview.1core taskset -c 0 dbview -b -t "$table"
  for view in "${views[@]}"; do
    SUFFIX=.1core ours taskset -c 0 "$bin/tablescope_bench" "$data/views" --view "${view%%:*}"
    peer "dbview.${view%%:*}.1core" taskset -c 0 dbview -b -t "$data/views/${view#*:}"
  done
  ours "$bin/resultview_bench" "$data/results"
  ours "$bin/scoreview_bench" "$data/report" pdf "$out/scoreview.pdf"
  peer paps paps "${paps_args[@]}" "$data/report/test.txt"
  ours "$bin/scoreview_bench" "$data/report" record
  for program in tablescope scoreview resultview; do
    ours "$bin/startup_bench" "$program" "$data/examples"
  done
done
for ((round = 1; round <= slow_rounds; ++round)); do
  echo "million-line prints, round $round"
  ours "$bin/resultview_bench" "$data/results" record
  ours "$bin/resultview_bench" "$data/results" pdf "$out/resultview.pdf"
done

# --- report ----------------------------------------------------------------
row() {  # name items
  printf '%-28s %8s s  cpu %7s s  peak RSS %7s MB  private %7s MB  %8s us/item\n' "$1" \
    "$(median "$1" 1)" "$(median "$1" 2)" "$(median "$1" 3)" "$(median "$1" 4)" \
    "$(awk -v w="$(median "$1" 1)" -v n="$2" 'BEGIN { printf "%.3f", w * 1e6 / n }')"
}
peer_row() {
  printf '%-28s %8s s  cpu %7s s  peak RSS %7s MB\n' "$1" "$(median "$1" 1)" "$(median "$1" 2)" \
    "$(median "$1" 3)"
}
echo
echo "== medians of $rounds rounds"
row tablescope.fill "$records"
row tablescope.first-row 1
row tablescope.fill-stall 1
row tablescope.key 1
row tablescope.activate 1
row tablescope.copy $((records * 23))
for name in dbview ogr2ogr dbfread cat; do peer_row $name; done
for view in "${views[@]}"; do
  row "tablescope.${view%%:*}.fill" "$records"
  peer_row "dbview.${view%%:*}"
done
row resultview.load "$detail_lines"
row scoreview.load "$report_lines"
row tablescope.fill.1core "$records"
peer_row dbview.1core
row scoreview.print-pdf "$report_lines"
row scoreview.print-record "$report_lines"
peer_row paps
row resultview.print-record "$detail_lines"
row resultview.print-pdf "$detail_lines"
for program in tablescope scoreview resultview; do row $program.startup 1; done

fill=$(median tablescope.fill 1)
fill_private=$(median tablescope.fill 4)
key=$(median tablescope.key 1)
copy=$(median tablescope.copy 1)
load=$(median resultview.load 1)
load_private=$(median resultview.load 4)
print=$(median scoreview.print-pdf 1)
echo
echo "== goals"
print_pdf=$(median resultview.print-pdf 1)
printf 'fill / dbview -b -t          %s  (<= 0.5: %s)\n' "$(ratio "$fill" "$(median dbview 1)")" \
  "$(verdict "$(ratio "$fill" "$(median dbview 1)")" 0.5)"
fill_one=$(ratio "$(median tablescope.fill.1core 1)" "$(median dbview.1core 1)")
printf 'fill / dbview, one core      %s  (<= 0.8: %s)\n' "$fill_one" "$(verdict "$fill_one" 0.8)"
# On a shared machine the core is shared too and wall times drift; the CPU
# time each took is the steadier comparison of the work done.
fill_one_cpu=$(ratio "$(median tablescope.fill.1core 2)" "$(median dbview.1core 2)")
printf 'fill / dbview, one core, CPU %s  (<= 0.8: %s)\n' "$fill_one_cpu" "$(verdict "$fill_one_cpu" 0.8)"
printf 'fill / ogr2ogr               %s  (<= 0.1: %s)\n' "$(ratio "$fill" "$(median ogr2ogr 1)")" \
  "$(verdict "$(ratio "$fill" "$(median ogr2ogr 1)")" 0.1)"
printf 'fill / python dbfread        %s\n' "$(ratio "$fill" "$(median dbfread 1)")"
printf 'fill / cat (the floor)       %s\n' "$(ratio "$fill" "$(median cat 1)")"
printf 'fill private / table size    %s  (<= 0.5: %s)\n' "$(ratio "$fill_private" "$table_mb")" \
  "$(verdict "$(ratio "$fill_private" "$table_mb")" 0.5)"
for view in "${views[@]}"; do
  name=${view%%:*}
  view_ratio=$(ratio "$(median "tablescope.$name.fill" 1)" "$(median "dbview.$name" 1)")
  printf '%-28s %s  (<= 0.6: %s)\n' "$name fill / dbview" "$view_ratio" "$(verdict "$view_ratio" 0.6)"
  one_core=$(ratio "$(median "tablescope.$name.fill.1core" 1)" "$(median "dbview.$name.1core" 1)")
  printf '%-28s %s  (<= 0.8: %s)\n' "$name, one core" "$one_core" "$(verdict "$one_core" 0.8)"
  one_core_cpu=$(ratio "$(median "tablescope.$name.fill.1core" 2)" "$(median "dbview.$name.1core" 2)")
  printf '%-28s %s  (<= 0.8: %s)\n' "$name, one core, CPU" "$one_core_cpu" \
    "$(verdict "$one_core_cpu" 0.8)"
  view_mb=$(du -m --apparent-size "$data/views/${view#*:}" | cut -f1)
  view_private=$(ratio "$(median "tablescope.$name.fill" 4)" "$view_mb")
  printf '%-28s %s  (<= 0.5: %s)\n' "$name private / table" "$view_private" \
    "$(verdict "$view_private" 0.5)"
done
first_row=$(median tablescope.first-row 1)
fill_stall=$(median tablescope.fill-stall 1)
printf 'first row painted            %s s  (<= 0.2: %s)\n' "$first_row" "$(verdict "$first_row" 0.2)"
printf 'longest stall during fill    %s s  (<= 0.1: %s)\n' "$fill_stall" "$(verdict "$fill_stall" 0.1)"
printf 'key press                    %s s  (< 0.001: %s)\n' "$key" "$(verdict "$key" 0.001)"
printf 'whole-grid copy              %s s  (<= 1: %s)\n' "$copy" "$(verdict "$copy" 1)"
printf 'resultview load              %s s  (<= 1.5: %s)\n' "$load" "$(verdict "$load" 1.5)"
printf 'resultview private / file    %s  (<= 1.2: %s)\n' "$(ratio "$load_private" "$detail_mb")" \
  "$(verdict "$(ratio "$load_private" "$detail_mb")" 1.2)"
report_private=$(ratio "$(median scoreview.load 4)" "$report_mb")
printf 'scoreview private / report   %s  (<= 1.2: %s)\n' "$report_private" \
  "$(verdict "$report_private" 1.2)"
printf 'resultview print to PDF      %s s  (<= 15: %s)\n' "$print_pdf" "$(verdict "$print_pdf" 15)"
printf 'scoreview print PDF / paps   %s  (<= 0.25: %s; paps writes %s)\n' \
  "$(ratio "$print" "$(median paps 1)")" "$(verdict "$(ratio "$print" "$(median paps 1)")" 0.25)" \
  "$paps_format"
for program in tablescope scoreview resultview; do
  printf '%-28s %s s  (<= 0.15: %s)\n' "$program start-up" "$(median $program.startup 1)" \
    "$(verdict "$(median $program.startup 1)" 0.15)"
done

echo
# The window while it prints and saves: its own rounds, its own goals.
BUILD_DIR=$build DETAIL_LINES=$detail_lines "$root/bench/window_stalls.sh" "$slow_rounds"
