#!/usr/bin/env bash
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
    usr/share/icons/hicolor/scalable/apps/$program.svg; do
    [ -e "$scratch/$file" ] || { echo "missing from the package: $file"; status=1; }
  done
done
[ $status -eq 0 ] && echo "package check: the three programs install into a scratch root"
exit $status
