#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the tests, the end-to-end runs (and the accessibility bus
# they read), the fuzz targets and the package check (dpkg-dev's buildflags
# and shlibdeps, lintian, the desktop entry and AppStream validators) need on
# top of what the programs need.
set -euo pipefail
here=$(dirname "$0")
"$here/install-deps.sh"
"$here/install-packages.sh" \
  clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14 \
  libgtest-dev locales help2man \
  xdotool xclip poppler-utils qpdf python3 \
  cups-daemon cups-client tesseract-ocr tesseract-ocr-eng \
  dbus-daemon at-spi2-core python3-pyatspi \
  dpkg-dev binutils lintian desktop-file-utils appstream

# Numbers and dates are tested under a German locale as well.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  $sudo locale-gen
fi
