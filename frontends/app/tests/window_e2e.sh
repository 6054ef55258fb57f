#!/usr/bin/env bash
# The real window program on a virtual display of its own, driven from outside
# as a user would drive it: the window is found by its title, the surface is
# white before the first run, a run with a length of 0 shows the error box,
# and after it a run with the initial texts draws both traces, pixel for pixel
# the picture morvena-cli draws of the same run. The surface's context menu,
# opened from the keyboard, then saves the picture and the data through the
# save dialog under the names it proposes: the same bytes as morvena-cli's
# --png and CSV.
#
# Needs Xvfb, xdotool and ImageMagick's import and compare; without any of
# them it exits 77 (skipped), naming each missing command and its package.
set -euo pipefail

program=${1:?usage: window_e2e.sh path/to/morvena path/to/morvena-cli}
cli=${2:?usage: window_e2e.sh path/to/morvena path/to/morvena-cli}
missing=()
for tool in Xvfb:xvfb xdotool:xdotool import:imagemagick compare:imagemagick; do
  command -v "${tool%%:*}" >/dev/null || missing+=("${tool%%:*} (Debian package ${tool#*:})")
done
if ((${#missing[@]} > 0)); then
  printf 'skipped: missing %s\n' "${missing[@]}"
  exit 77
fi

# Where the surface sits in the window's client area, and where a run with the
# initial texts starts its two traces on the surface.
readonly surface_left=16 surface_top=24 surface_size=400
readonly red_x=20 red_y=65 green_x=20 green_y=290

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

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_virtual_display "$work" 1024x768x24 || fail "no virtual display"
# A home of its own: the save dialog's remembered folders and the user's real
# settings stay out of the test, and the pictures folder is known.
export HOME=$work/home
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
pictures=$HOME/Pictures
mkdir -p "$pictures"

"$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) || fail "no window titled Form1"

# The colours of a square of `size` pixels centred on (x, y) of the surface,
# from a screenshot of the window's client area.
colours_near() {
  local x=$1 y=$2 size=$3
  import -window "$window" -crop "${size}x${size}+$((surface_left + x - size / 2))+$((surface_top + y - size / 2))" \
    +repage -depth 8 -format %c histogram:info:- 2>/dev/null
}
surface_colours() {
  import -window "$window" -crop "${surface_size}x${surface_size}+$surface_left+$surface_top" \
    +repage -depth 8 -format %c histogram:info:- 2>/dev/null
}
is_plain_white() { [[ $(grep -c . <<<"$1") -eq 1 ]] && grep -qi '#FFFFFF' <<<"$1"; }

# Waits up to 10 s for a command to succeed: a sanitizer build on a loaded
# machine can take seconds to answer a key, and a condition met sooner returns
# at once.
wait_for() {
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
# The window may be given its final place and size a moment after it maps.
window_is_in_place() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [[ $X -eq 329 && $Y -eq 110 && $WIDTH -eq 640 && $HEIGHT -eq 480 ]]
}
wait_for window_is_in_place ||
  fail "window at ($X, $Y) sized ${WIDTH}x$HEIGHT, expected (329, 110) sized 640x480"

surface_is_white() { is_plain_white "$(surface_colours)"; }
traces_are_drawn() {
  grep -qi '#FF0000' <<<"$(colours_near $red_x $red_y 7)" && grep -qi '#008000' <<<"$(colours_near $green_x $green_y 7)"
}
box_is_open() { xdotool search --onlyvisible --name '^morvena$' >/dev/null; }
box_is_closed() { ! box_is_open; }

wait_for surface_is_white || fail "surface is not plain white before the first run: $(surface_colours)"

# Focus starts in Edit1 (k). Tab selects the text of Edit4 (l), so typing
# replaces it; Tab again reaches the button, and Space presses it.
xdotool windowfocus --sync "$window"
xdotool key --delay 20 Tab 0 Tab space
wait_for box_is_open || fail "a run with a length of 0 opened no box titled morvena"
xdotool key Return
wait_for box_is_closed || fail "the box did not close on Return"
wait_for surface_is_white || fail "the failed run drew on the surface: $(surface_colours)"

# The focus is back on the button: Tab and Shift+Tab lead back to Edit4 with its
# text selected, and a run with the initial texts draws both traces.
xdotool key --delay 20 Tab shift+Tab shift+Tab 1 0 0 Tab space
wait_for traces_are_drawn ||
  fail "no red trace near ($red_x, $red_y) or no green near ($green_x, $green_y): $(surface_colours)"
box_is_closed || fail "the run with the initial texts opened a box"

kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"

# The same run drawn by the command line on a fresh surface: the window's
# surface shows exactly those pixels.
"$cli" --png "$work/expected.png"
# What the window paints reaches the screen in its own time: the whole
# picture is waited for.
differing=""
surface_is_expected() {
  import -window "$window" -crop "${surface_size}x${surface_size}+$surface_left+$surface_top" +repage \
    "$work/surface.png"
  differing=$(compare -metric AE "$work/surface.png" "$work/expected.png" null: 2>&1) || true
  [[ $differing == 0 ]]
}
wait_for surface_is_expected || fail "the surface differs from morvena-cli --png in $differing pixels"

# The menu key opens the surface's menu and a letter picks the action. The
# dialog proposes a name in the pictures folder, and Return takes it.
program_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | sort; }
menu_is_open() { [[ $(program_windows) != "$1" ]]; }
dialog_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
dialog_is_open() { [[ -n $(dialog_window "$1") ]]; }
dialog_is_closed() { ! dialog_is_open "$1"; }
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
focused_name() { xdotool getwindowfocus getwindowname 2>/dev/null || echo "none"; }
save_through_menu() {
  local letter=$1 title=$2 path=$3 before dialog
  before=$(program_windows)
  xdotool key Menu
  wait_for menu_is_open "$before" || fail "the menu key opened no menu"
  xdotool key "$letter"
  wait_for dialog_is_open "$title" || fail "the menu opened no dialog titled $title"
  # With no window manager, the keys go where the X focus is: give it to the
  # dialog before typing, as a window manager would on its opening.
  dialog=$(dialog_window "$title")
  xdotool windowfocus --sync "$dialog"
  wait_for has_focus "$dialog" || fail "the dialog $title did not take the focus (it is on $(focused_name))"
  xdotool key Return
  wait_for dialog_is_closed "$title" ||
    fail "the dialog $title did not close after Return (the focus is on $(focused_name))"
  wait_for test -s "$path" || fail "nothing was saved to $path"
}
save_through_menu p "Save picture" "$pictures/morvena.png"
cmp "$pictures/morvena.png" "$work/expected.png" || fail "the saved picture differs from morvena-cli --png"
# The data goes by default where the picture went.
save_through_menu d "Save data" "$pictures/morvena.csv"
"$cli" >"$work/expected.csv"
cmp "$pictures/morvena.csv" "$work/expected.csv" || fail "the saved data differs from morvena-cli's CSV"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"

# Started with morvena-cli's options, the window's first press draws what
# morvena-cli draws with them.
end_processes "$program_pid"
"$program" --k 25 --x2 -5 >"$work/program.log" 2>&1 &
program_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Form1$' | head -n 1) ||
  fail "no window titled Form1 for morvena --k 25 --x2 -5"
wait_for surface_is_white || fail "morvena --k 25 --x2 -5 drew before its first press: $(surface_colours)"
xdotool windowfocus --sync "$window"
xdotool key --delay 20 Tab Tab space
"$cli" --k 25 --x2 -5 --png "$work/expected-options.png"
options_surface_is_expected() {
  import -window "$window" -crop "${surface_size}x${surface_size}+$surface_left+$surface_top" +repage \
    "$work/surface-options.png"
  [[ $(compare -metric AE "$work/surface-options.png" "$work/expected-options.png" null: 2>&1) == 0 ]]
}
wait_for options_surface_is_expected || fail "morvena --k 25 --x2 -5 did not draw what morvena-cli --k 25 --x2 -5 --png draws"

echo "window found, surface white, error box shown and closed, both traces drawn as morvena-cli draws them," \
  "picture and data saved from the context menu as morvena-cli writes them, and started with" \
  "--k 25 --x2 -5 it draws what morvena-cli draws with them"
