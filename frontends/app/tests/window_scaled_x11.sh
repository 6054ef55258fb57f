#!/usr/bin/env bash
# Under QT_SCALE_FACTOR=1.5 the real program's window is exactly 640 x 480
# device pixels at (329, 110), as the X server measures it, on a virtual
# display of its own without a window manager.
#
# Needs Xvfb and xdotool; without either it exits 77 (skipped).
set -euo pipefail

program=${1:?usage: window_scaled_x11.sh path/to/morvena}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: missing $tool"; exit 77; }
done

# The virtual display's helpers: beside this script where it was copied out
# of the source tree, else in the tree's scripts/lib.
for virtual_display_lib in "$(dirname "${BASH_SOURCE[0]}")"/{.,../../../scripts/lib}/virtual_display.sh; do
  [[ -f $virtual_display_lib ]] && break
done
# shellcheck source=SCRIPTDIR/../../../scripts/lib/virtual_display.sh
source "$virtual_display_lib"

work=$(mktemp -d)
program_pid=""
cleanup() {
  set +e
  end_processes "$program_pid" "$virtual_display_pid"
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display "$work" 1280x1024x24 || { echo "FAIL: no virtual display" >&2; exit 1; }

QT_SCALE_FACTOR=1.5 "$program" >"$work/program.log" 2>&1 &
program_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) ||
  { echo "FAIL: no window titled Form1: $(cat "$work/program.log")" >&2; exit 1; }
# The window may be given its final size a moment after it maps.
for _ in $(seq 40); do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [[ $X -eq 329 && $Y -eq 110 && $WIDTH -eq 640 && $HEIGHT -eq 480 ]] && break
  sleep 0.05
done
echo "window at $X,$Y, $WIDTH x $HEIGHT device pixels"
if [[ $X -ne 329 || $Y -ne 110 || $WIDTH -ne 640 || $HEIGHT -ne 480 ]]; then
  echo "FAIL: expected 640 x 480 at 329,110" >&2
  exit 1
fi
