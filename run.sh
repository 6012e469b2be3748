#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs, builds and starts one viewer on a scratch copy of examples/.
#   ./run.sh                      tablescope chemical
#   ./run.sh scoreview
#   ./run.sh resultview tmp_res
# Without a display the program runs under Xvfb for a few seconds and a
# screenshot is saved as build/run/<program>.png.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" programs

program=${1:-tablescope}
[ $# -gt 0 ] && shift
args=("$@")
[ "$program" = tablescope ] && [ ${#args[@]} -eq 0 ] && args=(chemical)

binary="$root/build/$(case "$program" in
  tablescope) echo tablescope/tablescope ;;
  scoreview) echo scoreview/scoreview ;;
  resultview) echo resultview/resultview ;;
  *) echo "unknown program: $program" >&2; exit 2 ;;
esac)"

scratch="$root/build/run/$program"
rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "$root/examples/." "$scratch/"
cd "$scratch"

if [ -n "${DISPLAY:-}" ]; then
  exec "$binary" "${args[@]}"
fi

export SHOT="$root/build/run/$program.png"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$@" &
  pid=$!
  sleep 3
  import -window root "$SHOT"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' run "$binary" "${args[@]}"
echo "Screenshot: $SHOT"
