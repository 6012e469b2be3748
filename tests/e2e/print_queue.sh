#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ctest fixture: the CUPS queue the end-to-end tests print to, started by
# the script given as $1. Reports itself skipped (77) when not run as root.
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: the end-to-end tests run their own print server (CUPS) and need root."
  exit 77
fi
exec "$1"
