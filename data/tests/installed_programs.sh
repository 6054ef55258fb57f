#!/usr/bin/env bash
# Both installed programs, run from PREFIX as a user runs them:
# - morvena-cli prints the run with the initial values exactly as EXPECTED_CSV;
# - it draws the same picture with the font's folder out of sight: its text
#   comes from the glyph table built into it, not from a font file;
# - the window starts on Qt's offscreen platform and keeps running;
# - on a virtual display the window carries its icon at every size and the
#   window class its desktop entry names, and the window's end-to-end test
#   (WINDOW_E2E) drives a run that draws what morvena-cli draws. WINDOW_E2E
#   "-" leaves that test out, where the same build has passed it in its own
#   tree already.
#
# usage: installed_programs.sh PREFIX APP_ID EXPECTED_CSV WINDOW_E2E|- OUT_OF_SIGHT
set -euo pipefail

usage="usage: installed_programs.sh PREFIX APP_ID EXPECTED_CSV WINDOW_E2E|- OUT_OF_SIGHT"
prefix=${1:?$usage}
app_id=${2:?$usage}
expected_csv=${3:?$usage}
window_e2e=${4:?$usage}
out_of_sight=${5:?$usage}
morvena=$prefix/bin/morvena
cli=$prefix/bin/morvena-cli
readonly debian_font_folder=/usr/share/fonts/truetype/liberation

# The virtual display's helpers: beside this script where it was copied out
# of the source tree, else in the tree's scripts/lib.
for virtual_display_lib in "$(dirname "${BASH_SOURCE[0]}")"/{.,../../scripts/lib}/virtual_display.sh; do
  [[ -f $virtual_display_lib ]] && break
done
# shellcheck source=SCRIPTDIR/../../scripts/lib/virtual_display.sh
source "$virtual_display_lib"

work=$(mktemp -d)
program_pid=""
cleanup() {
  set +e
  end_processes "$program_pid" "$virtual_display_pid"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cli" >"$work/run.csv" || fail "morvena-cli failed"
cmp -s "$work/run.csv" "$expected_csv" || fail "morvena-cli printed $(head -n 3 "$work/run.csv")..., not the run expected"
echo "morvena-cli: $(wc -l <"$work/run.csv") lines of CSV as expected"

"$cli" --png "$work/with_font.png" || fail "morvena-cli --png failed"
bash "$out_of_sight" "$debian_font_folder" -- "$cli" --png "$work/without_font.png" ||
  fail "morvena-cli --png failed with the font's folder out of sight"
cmp -s "$work/with_font.png" "$work/without_font.png" ||
  fail "the picture differs with the font's folder out of sight"
echo "morvena-cli --png: the same picture with the font's folder out of sight"

status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$morvena" >"$work/offscreen.log" 2>&1 || status=$?
[[ $status -eq 124 ]] || fail "morvena on the offscreen platform ended with status $status: $(cat "$work/offscreen.log")"
echo "morvena: started on the offscreen platform and kept running"

start_virtual_display "$work" 1024x768x24 || fail "no virtual display"
"$morvena" >"$work/window.log" 2>&1 &
program_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) || fail "no window titled Form1"
icons=$(xprop -id "$window" -notype -len 100000000 _NET_WM_ICON | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | sort -u)
for size in 16 22 24 32 48 64 128 256; do
  grep -qF "Icon ($size x $size)" <<<"$icons" || fail "the window has no ${size}x$size icon; it has: $icons"
done
wm_class=$(xprop -id "$window" -notype WM_CLASS | sed 's/.* = //')
desktop_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$app_id.desktop")
[[ $wm_class == *"\"$desktop_class\""* ]] || fail "window class $wm_class, the desktop entry names '$desktop_class'"
echo "morvena: the window carries its icon at 8 sizes and the class $desktop_class"
end_processes "$program_pid"
program_pid=""
stop_virtual_display

if [[ $window_e2e != - ]]; then
  status=0
  bash "$window_e2e" "$morvena" "$cli" || status=$?
  [[ $status -eq 0 ]] || fail "the window's end-to-end test ended with status $status"
fi
