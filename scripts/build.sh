#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds into build/ (warnings are errors).
#   scripts/build.sh            everything: programs, tests, benchmarks
#   scripts/build.sh programs   only the three programs
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
options=(-DBUILD_TESTING=ON -DBUILD_BENCHMARKS=ON)
targets=()
if [ "${1:-}" = programs ]; then
  options=(-DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF)
  targets=(--target tablescope scoreview resultview)
fi
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON \
  "${options[@]}" >/dev/null
cmake --build "$root/build" -j2 "${targets[@]}"
