#!/usr/bin/env bash
# The figures of the window on Windows, under Wine on a virtual display of
# their own, for scripts/bench: the start to the first painted frame, timed
# side by side with a bare window of the same thirty controls (the floor Wine
# and the display set), medians of twenty pairs, and the size of morvena.exe. Prints one line a figure:
# NAME, VALUE, UNIT and BUDGET, separated by tabs (an empty budget: none).
#
# Usage: window_bench.sh BUILD   (BUILD: the windows preset's build folder)
set -euo pipefail

build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
display_script=$here/../tests/window_display.sh
wine_server=$here/../../../cmake/wine-server
state=$build/wine-bench-display
prefix=$build/wine-bench-prefix
work=$(mktemp -d)
cleanup() {
  "$wine_server" stop "$prefix" bench >/dev/null 2>&1 || true
  bash "$display_script" stop "$state" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
# One Wine server for every start timed, as in the tests, on the display:
# no start pays for Wine's own.
bash "$display_script" start "$state"
bash "$display_script" serve "$state" "$prefix" bench >/dev/null

start=(bash "$display_script" run "$state" "$prefix" "$build/win/morvena_window_start.exe")
# The wall time of one whole process, in milliseconds.
wall_ms() {
  local before=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  awk -v a="$before" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }'
}
# The two in turn, a pair at a time after three pairs not counted, so that a
# machine whose speed drifts slows both alike; the ratio is each pair's.
for round in $(seq 23); do
  window_run=$(wall_ms "${start[@]}")
  bare_run=$(wall_ms "${start[@]}" --bare)
  ((round > 3)) || continue
  echo "$window_run" >>"$work/window"
  echo "$bare_run" >>"$work/bare"
  awk -v a="$window_run" -v b="$bare_run" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/ratio"
done
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { printf "%.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
window=$(median "$work/window")
bare=$(median "$work/bare")
size=$(stat -c %s "$build/win/morvena.exe")

printf '%s\t%s\t%s\t%s\n' \
  "morvena.exe start to first frame" "$window" ms "" \
  "a bare window of the thirty controls" "$bare" ms "" \
  "morvena.exe against the bare window" "$(median "$work/ratio")" x 1.5 \
  "morvena.exe" "$(awk -v s="$size" 'BEGIN { printf "%.3f", s / 1048576 }')" MB 3
