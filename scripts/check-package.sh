#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian package from build/, lists it, unpacks it into a scratch
# root and checks that the three programs, their menu entries, icons and man
# pages are there and that each program runs from there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/build"
rm -f hostviewers_*.deb
cpack -G DEB >/dev/null
deb=$(ls hostviewers_*.deb)
echo "== $deb"
dpkg-deb --field "$deb" Package Version Depends
dpkg-deb --contents "$deb"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb --extract "$deb" "$scratch"
status=0
for program in tablescope scoreview resultview; do
  for file in usr/bin/$program usr/share/applications/$program.desktop \
    usr/share/icons/hicolor/scalable/apps/$program.svg usr/share/man/man1/$program.1.gz; do
    [ -e "$scratch/$file" ] || { echo "missing from the package: $file"; status=1; }
  done
  "$scratch/usr/bin/$program" --version || { echo "$program does not run from the package"; status=1; }
done
[ $status -eq 0 ] && echo "package check: the three programs install into a scratch root"
exit $status
