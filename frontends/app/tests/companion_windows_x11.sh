#!/usr/bin/env bash
# The analysis and motion windows' test (companion_windows_test.cpp) on a
# virtual X display without a window manager, in a dark palette: on screens
# of 800 x 600 and 1024 x 768, and on 1920 x 1080 at a scale factor of 2.
#
# Needs Xvfb; without it it exits 77 (skipped).
set -euo pipefail

tests=${1:?usage: companion_windows_x11.sh path/to/morvena_window_tests}
command -v Xvfb >/dev/null || { echo "skipped: missing Xvfb"; exit 77; }

# shellcheck source=SCRIPTDIR/../../../scripts/lib/virtual_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/virtual_display.sh"

# Under the sanitizers, what D-Bus keeps until the end is the system's.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/x11_system_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

work=$(mktemp -d)
cleanup() {
  set +e
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
for screen in 800x600:1 1024x768:1 1920x1080:2; do
  size=${screen%:*}
  scale=${screen#*:}
  start_virtual_display "$work" "${size}x24" || { echo "FAIL: no virtual display" >&2; exit 1; }
  if QT_SCALE_FACTOR=$scale MORVENA_TEST_PALETTE=dark "$tests" companion_windows >"$work/log" 2>&1; then
    echo "passed on $size at scale $scale"
  else
    echo "FAIL on $size at scale $scale:" >&2
    grep -E '^(FAIL|   |Totals)' "$work/log" >&2 || cat "$work/log" >&2
    failures=$((failures + 1))
  fi
  stop_virtual_display
done
((failures == 0))
