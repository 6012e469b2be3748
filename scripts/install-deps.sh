#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and running the three viewers needs, and what
# ./run.sh takes its screenshot with where there is no display.
set -euo pipefail
"$(dirname "$0")/install-packages.sh" \
  cmake ninja-build g++ pkg-config \
  qt6-base-dev qt6-qpa-plugins libgl-dev \
  fonts-liberation2 \
  xvfb xauth imagemagick
