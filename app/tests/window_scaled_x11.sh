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

work=$(mktemp -d)
xvfb_pid="" program_pid=""
cleanup() {
  set +e
  for pid in $program_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.05
done
[[ -s $work/display ]] || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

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
