#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and running the three viewers needs (with what
# renders their PNG icons and writes the package's changelog), and what
# ./run.sh takes its screenshot with where there is no display. libcups
# hands print jobs to the print queues.
set -euo pipefail
"$(dirname "$0")/install-packages.sh" \
  cmake ninja-build g++ pkg-config \
  qt6-base-dev qt6-qpa-plugins libgl-dev libcups2-dev libicu-dev \
  fonts-liberation2 librsvg2-bin python3 \
  xvfb xauth imagemagick
