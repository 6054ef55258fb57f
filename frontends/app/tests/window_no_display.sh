#!/usr/bin/env bash
# Started where there is no display, the window program says so in one line,
# names the way to run it on a virtual display, and fails.
set -uo pipefail

program=${1:?usage: window_no_display.sh path/to/morvena}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for display in "" ":93"; do
  if [[ -z $display ]]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >"$work/out" 2>"$work/err"
  else
    # A display that nobody serves.
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" >"$work/out" 2>"$work/err"
  fi
  status=$?
  lines=$(wc -l <"$work/err")
  if [[ $status -ne 1 || $lines -ne 1 || -s $work/out ]] || ! grep -q "xvfb-run" "$work/err"; then
    echo "FAIL with DISPLAY='$display': exit status $status, $lines line(s) on stderr:" >&2
    cat "$work/err" "$work/out" >&2
    exit 1
  fi
  echo "DISPLAY='$display': $(cat "$work/err")"
done
