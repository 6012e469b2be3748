#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package twice from the same commit and checks it as a
# Debian maintainer would: lintian (pedantic, no error or warning), the menu
# entries and the AppStream files through their validators, the parts a
# package must carry, the two builds byte for byte, and an install into a
# scratch root with each program's --version from there and a clean removal.
# Needs no network. Prints one verdict per check; exits non-zero if any fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
programs=(tablescope scoreview resultview)
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || stat -c %Y "$root/CHANGELOG.md")
export SOURCE_DATE_EPOCH
work=$root/build/package
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
verdict() {  # NAME COMMAND...: runs the check, prints its output and verdict
  local name=$1
  shift
  local output
  output=$("$@" 2>&1)
  local rc=$?
  [ -n "$output" ] && sed 's/^/    /' <<<"$output"
  if [ $rc -eq 0 ]; then
    echo "PASS  $name"
  else
    echo "FAIL  $name"
    failed=1
  fi
}

echo "== building the package (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
rm -rf "$work"
deb=$("$root/scripts/build-package.sh" "$work") || {
  echo "FAIL  the package build"
  exit 1
}
echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb --contents "$deb" | awk '{print $1, $6}'

mkdir -p "$scratch/tree"
dpkg-deb --extract "$deb" "$scratch/tree"
tree=$scratch/tree

# Every tag at every level is shown; errors and warnings fail the check.
# The hardening tags are only informational to lintian, but a package built
# with dpkg-buildflags must not have them.
lintian_check() {
  local tags
  tags=$(lintian --pedantic --info --display-info --display-experimental --tag-display-limit 0 \
    "$deb" 2>&1)
  [ -n "$tags" ] && echo "$tags"
  echo "lintian: $(grep -cE '^[EWIPX]: ' <<<"$tags") tags"
  ! grep -qE '^[EW]: |^[IP]: [^ ]+: hardening-no-' <<<"$tags"
}
verdict "lintian --pedantic: no error, no warning, no hardening gap" lintian_check

desktop_check() {
  local ok=0 program
  for program in "${programs[@]}"; do
    desktop-file-validate "$tree/usr/share/applications/$program.desktop" || ok=1
  done
  return $ok
}
verdict "desktop-file-validate: the three menu entries" desktop_check

appstream_check() {
  local ok=0 file
  for file in "$tree"/usr/share/metainfo/*.metainfo.xml; do
    appstreamcli validate --no-net --pedantic "$file" || ok=1
  done
  [ "$(ls "$tree"/usr/share/metainfo/*.metainfo.xml | wc -l)" -eq ${#programs[@]} ] || ok=1
  return $ok
}
verdict "appstreamcli validate --no-net: one metainfo file per program" appstream_check

# Width and height from a PNG's header chunk.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}'
}

contents_check() {
  local ok=0 program file size
  for program in "${programs[@]}"; do
    for file in usr/bin/$program usr/share/applications/$program.desktop \
      usr/share/icons/hicolor/scalable/apps/$program.svg usr/share/man/man1/$program.1.gz \
      usr/share/metainfo/org.hostviewers.$program.metainfo.xml; do
      [ -f "$tree/$file" ] || { echo "missing: /$file"; ok=1; }
    done
    for size in 16 22 24 32 48 64 128 256; do
      file=usr/share/icons/hicolor/${size}x${size}/apps/$program.png
      if [ -f "$tree/$file" ]; then
        [ "$(png_size "$tree/$file")" = "$size $size" ] || { echo "not ${size}x$size: /$file"; ok=1; }
      else
        echo "missing: /$file"
        ok=1
      fi
    done
  done
  head -1 "$tree/usr/share/doc/hostviewers/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    { echo "the copyright file is not in the machine-readable format"; ok=1; }
  zcat "$tree/usr/share/doc/hostviewers/changelog.gz" | dpkg-parsechangelog -l- --show-field Version ||
    { echo "the changelog does not parse"; ok=1; }
  # Debian compresses the data member with xz.
  echo "members: $(ar t "$deb" | tr '\n' ' ')"
  ar t "$deb" | grep -qx data.tar.xz || { echo "the data member is not xz"; ok=1; }
  for program in "${programs[@]}"; do
    "$tree/usr/bin/$program" --version | grep -q "MIT licence" ||
      { echo "$program --version does not name the licence"; ok=1; }
  done
  return $ok
}
verdict "contents: programs, menu entries, metainfo, SVG and PNG icons 16-256, man pages, DEP-5 copyright, changelog, xz data" contents_check

depends_check() {
  local depends ok=0 package
  depends=$(dpkg-deb --field "$deb" Depends)
  echo "Depends: $depends"
  for package in 'libc6 (>= ' 'libstdc++6 (>= ' 'libgcc-s1 (>= ' 'libqt6widgets6 (>= ' \
    'qt6-qpa-plugins' 'fonts-liberation2'; do
    grep -qF "$package" <<<"$depends" || { echo "Depends lacks: $package"; ok=1; }
  done
  return $ok
}
verdict "Depends: generated from the binaries, plus qt6-qpa-plugins and fonts-liberation2" depends_check

reproducible_check() {
  cp "$deb" "$scratch/first.deb"
  rm -rf "$work"
  local again
  again=$("$root/scripts/build-package.sh" "$work") || return 1
  sha256sum "$scratch/first.deb" "$again" | sed "s|$scratch/||; s|$root/||"
  cmp "$scratch/first.deb" "$again"
}
verdict "reproducible: a second build from scratch gives the same bytes" reproducible_check

install_check() {
  local admin=$scratch/root/var/lib/dpkg ok=0 program
  mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
  touch "$admin/status" "$admin/available"
  local dpkg_root=(dpkg --root="$scratch/root" --log=/dev/null --force-not-root
    --force-script-chrootless --force-depends)
  "${dpkg_root[@]}" --install "$deb" >/dev/null || return 1
  for program in "${programs[@]}"; do
    "$scratch/root/usr/bin/$program" --version | head -1 || ok=1
  done
  "${dpkg_root[@]}" --purge hostviewers >/dev/null || ok=1
  local left
  left=$(find "$scratch/root" -not -type d -not -path "$admin/*")
  [ -z "$left" ] || { echo "left after removal: $left"; ok=1; }
  return $ok
}
verdict "installs into a scratch root, each program runs --version there, and removes cleanly" install_check

if [ $failed -eq 0 ]; then
  echo "package check: every check passed"
else
  echo "package check: some checks FAILED"
fi
exit $failed
