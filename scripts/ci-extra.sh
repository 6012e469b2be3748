#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checks that follow ./test.sh in CI (which installs the packages and
# builds build/):
#   1. the whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#      (build-asan/), the end-to-end tests running the sanitized programs;
#   2. the tests of the work done off the window's thread (the fill, the
#      sort, the loads, prints and exports, the row store, the PDF writer)
#      built with ThreadSanitizer (build-tsan/), only those targets;
#   3. the normal build's whole suite once more under a German locale;
#   4. every fuzz target for a short while on its committed seeds;
#   5. clang-format (.clang-format) and clang-tidy (.clang-tidy): any file
#      clang-format would change, or any clang-tidy finding, fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
smoke_seconds=${FUZZ_SMOKE_SECONDS:-20}

# The style checks come first, so a finding there does not wait for the
# sanitizer build. One version of each tool, so the result does not depend
# on the machine.
echo "== clang-format"
(cd "$root" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror)

echo "== clang-tidy"
# On the code the programs are built from, with build/'s compile_commands.json.
# The tests, benchmarks and tools have not been brought under it yet.
(cd "$root" && git ls-files -z 'dbf/*.cpp' 'files/*.cpp' 'print/*.cpp' 'ui/*.cpp' \
  'grid_copy/*.cpp' 'tablescope/*.cpp' 'scoreview/*.cpp' 'resultview/*.cpp' |
  xargs -0 -n 4 -P 2 clang-tidy-14 -p "$root/build" --quiet)

echo "== Sanitizer build"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON \
  -DWARNINGS_AS_ERRORS=ON -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-asan" -j2
(
  cd "$root/build-asan"
  export QT_QPA_PLATFORM=offscreen
  export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1
  export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --output-on-failure -j2
)

echo "== ThreadSanitizer build of the fill and ui tests"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE_THREADS=ON \
  -DWARNINGS_AS_ERRORS=ON -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-tsan" -j2 --target tablescope_tests ui_tests resultview_tests scoreview_tests
(
  cd "$root/build-tsan"
  export QT_QPA_PLATFORM=offscreen
  # The tests start pdftotext and the like: a fork followed by exec.
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$root/tests/tsan.supp
  # The suites whose work crosses threads: the fill and its write-back, the
  # sort's and the export's reads of the table, the row store, the PDF
  # writer, print and export runs, and the two report windows' loads.
  tests/tablescope/tablescope_tests \
    --gtest_filter='ViewFill*:AllViews/*:FillError*:RowBuffer*:ChemicalWriteBack*:TextColumns*:RateColumns*:ProductFormulationView*:FillWhileShown*:LockedRecord*:HeadingSort*:ChemicalExport*'
  tests/ui/ui_tests --gtest_filter='RowStore*:PackedRow*:PdfJobWriter*:StringGridTest*:GridSort*:SortOrder*:PrintRun*:RunExport*'
  tests/resultview/resultview_tests --gtest_filter='ResultsLoad*:ResultsBrowse*:PrintButtonTest*:SaveButtonTest*'
  tests/scoreview/scoreview_tests --gtest_filter='ReportLoad*:ReportBrowse*:FormPrintTest*:ReportSaveTest*'
)

echo "== The suite under de_DE.UTF-8"
(
  cd "$root/build"
  LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
)

echo "== Fuzz targets, ${smoke_seconds} s each"
"$root/fuzz/run.sh" "$smoke_seconds"
