#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs, builds and runs every test, headless.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-test-deps.sh"
"$root/scripts/build.sh"
"$root/scripts/check-package.sh"
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
