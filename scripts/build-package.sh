#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package the way Debian builds its own: only the three
# programs, with the distribution's compiler and linker flags (hardening
# included), file times taken from the last commit so that two builds of one
# commit give the same bytes.
#   scripts/build-package.sh [BUILD_DIR]    default build/package; prints the .deb's path
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/package}
cd "$root"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || stat -c %Y "$root/CHANGELOG.md")
fi
export SOURCE_DATE_EPOCH
# Run from the source root: the flags map this folder to "." in the
# binaries' debug paths.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all

CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS)"
CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
# CPack writes the control member with gzip; dpkg-deb writes every member
# with xz, as Debian's own packages have them. The files, their owners,
# modes and times stay as CPack made them.
recompress() {
  local deb=$1 tree=$out/package-tree
  rm -rf "$tree"
  dpkg-deb --raw-extract "$deb" "$tree"
  dpkg-deb --root-owner-group -Zxz -z9 --build "$tree" "$deb"
  rm -rf "$tree"
}

mkdir -p "$out"
log=$out/package-build.log
# Only the package's path goes to the output; the rest, on failure, to stderr.
{
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
    -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF &&
    cmake --build "$out" -j2 &&
    rm -f "$out"/hostviewers_*.deb &&
    (cd "$out" && cpack -G DEB) &&
    recompress "$(ls "$out"/hostviewers_*.deb)"
} >"$log" 2>&1 || {
  tail -40 "$log" >&2
  exit 1
}
ls "$out"/hostviewers_*.deb
