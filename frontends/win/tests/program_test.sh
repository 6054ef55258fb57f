#!/usr/bin/env bash
# The real morvena.exe under Wine on the window tests' display, driven from
# outside as a user drives it (xdotool's mouse and keys) and looked at from
# outside (a screenshot of the display, and window_probe.exe through the
# Windows API):
# - started as the desktop starts it, normal, maximized or minimized, at
#   its place and outer size, and ended with status 0 by its close box;
# - --version on standard output, and a bad option in a box and status 2;
# - its surface white, then after each of a row of presses (the default
#   run with the mouse; t = 366, t = 1000 whose first trace faults, and
#   t = 100 typed with the keys) the pixels the press oracle says, the first
#   also morvena-cli.exe's --png; the fault's box "morvena" with its text
#   and one OK button; the red pen of the fault in the next frame;
# - "Save data…" from the surface's context menu writing morvena-cli.exe's
#   JSON of the same run, to the last bit of every number: the program sets
#   the x87 unit as morvena-cli does;
# - started with --k 25 --x2 -5, the first press morvena-cli.exe's picture
#   of those options; and on a display of 120 pixels per inch, its surface
#   at the scaled size, unstretched, with morvena-cli.exe's picture of it.
#
# Usage: program_test.sh STATE PREFIX MORVENA_EXE CLI_EXE PROBE_EXE REPLAY_EXE
#   STATE and PREFIX are the display and the Wine prefix of
#   tests/window_display.sh.
set -euo pipefail

state=$1 prefix=$2 program=$3 cli=$4 probe=$5 replay=$6
here=$(cd "$(dirname "$0")" && pwd)
display_script=$here/window_display.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/morvena-program-test.XXXXXX")
program_pid=""
cleanup() {
  set +e
  if [[ -n $program_pid ]]; then
    on_wine "$probe" close
    wait "$program_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export DISPLAY=":$(cat "$state/display")"
on_wine() { bash "$display_script" run "$state" "$prefix" "$@"; }
# A Linux file's name as a Windows program takes it (Wine's drive Z: is /).
windows_name() { printf 'Z:%s' "${1//\//\\}"; }

# Waits up to 20 s for a command to succeed, looking again every 50 ms.
wait_for() {
  local _
  for _ in $(seq 400); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# --- start and end -----------------------------------------------------------
started=$(on_wine "$probe" start 1 "$(windows_name "$program")" | tr -d '\r')
[[ $started == $'normal 329 110 640 480\nexit 0' ]] || fail "started normally: $started"
for request in "3 maximized" "7 minimized"; do
  started=$(on_wine "$probe" start "${request%% *}" "$(windows_name "$program")" | tr -d '\r')
  [[ $started == "${request#* } "*$'\nexit 0' ]] || fail "started with show request ${request%% *}: $started"
done

# --- the command line --------------------------------------------------------
# A box instead, which nobody closes here, would be a hang: the answer
# comes within a deadline.
version=$(timeout 60 bash "$display_script" run "$state" "$prefix" "$program" --version | tr -d '\r') ||
  fail "--version gave no answer on standard output"
cli_version=$(on_wine "$cli" --version | tr -d '\r')
[[ $version == "morvena ${cli_version#morvena-cli }" ]] || fail "--version printed '$version'"
on_wine "$program" --k abc >"$work/options.log" 2>&1 &
mistake_pid=$!
box=$(on_wine "$probe" box morvena | tr -d '\r') || fail "a bad option showed no box captioned morvena"
[[ $box == $'--k: \'abc\' is not a whole number (see morvena --help)\nOK' ]] || fail "the box of --k abc said: $box"
status=0
wait "$mistake_pid" || status=$?
((status == 2)) || fail "--k abc ended with status $status"

# --- a row of presses --------------------------------------------------------
on_wine "$program" >"$work/program.log" 2>&1 &
program_pid=$!
window_is_up() { xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1; }
wait_for window_is_up || fail "no window captioned Form1"
read -r surface_x surface_y surface_width surface_height < <(on_wine "$probe" surface | tr -d '\r')
read -r button_x button_y button_width button_height < <(on_wine "$probe" button | tr -d '\r')
((surface_width == 400 && surface_height == 400)) || fail "the surface is ${surface_width}x$surface_height"
press_button() {
  xdotool mousemove $((button_x + button_width / 2)) $((button_y + button_height / 2)) click 1
}
shot() {
  import -window root -crop "${surface_width}x${surface_height}+$surface_x+$surface_y" +repage "$1" 2>/dev/null
}
# The surface on the screen shows the picture in file $1.
shows() {
  shot "$work/shot.png" && [[ $(compare -metric AE "$work/shot.png" "$1" null: 2>&1) == 0 ]]
}
shows_white() {
  shot "$work/shot.png" &&
    [[ $(convert "$work/shot.png" -format %c histogram:info:- | grep -c .) == 1 ]] &&
    convert "$work/shot.png" -format %c histogram:info:- | grep -qi '#FFFFFF'
}
wait_for shows_white || fail "the surface is not white before the first press"

# The presses' pictures as the press oracle works them out: the default
# run, t = 366, t = 1000 (the first trace faults), t = 100 (red frame).
texts() { printf '10\t1000\t1000\t100\t5\t0\t0\t0\t%s\n' "$1"; }
{ texts 100; texts 366; texts 1000; texts 100; } >"$work/presses.txt"
mkdir -p "$work/oracle"
(cd "$work" && on_wine "$replay" oracle <presses.txt | tr -d '\r' >outcomes.txt)
[[ $(sed -n 3p "$work/outcomes.txt") == "Invalid floating point operation." ]] || fail "the oracle: $(cat "$work/outcomes.txt")"
on_wine "$cli" --png - >"$work/default.png"

press_button
wait_for shows "$work/oracle/1.ppm" || fail "the default run is not the oracle's picture"
shows "$work/default.png" || fail "the default run is not morvena-cli.exe's picture"
# The button has the focus: five Tabs reach t, whose text is selected; five
# Shift+Tabs go back to the button, and Space presses it.
type_time_step_and_press() {
  xdotool key --delay 20 Tab Tab Tab Tab Tab
  xdotool type --delay 20 "$1"
  xdotool key --delay 20 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
}
type_time_step_and_press 366
wait_for shows "$work/oracle/2.ppm" || fail "t = 366 is not the oracle's picture"
type_time_step_and_press 1000
box=$(on_wine "$probe" box morvena | tr -d '\r') || fail "t = 1000 showed no box captioned morvena"
[[ $box == $'Invalid floating point operation.\nOK' ]] || fail "the box of t = 1000 said: $box"
wait_for shows "$work/oracle/3.ppm" || fail "t = 1000 did not leave the oracle's picture"
type_time_step_and_press 100
wait_for shows "$work/oracle/4.ppm" || fail "t = 100 after the fault is not the oracle's picture (its frame red)"

# --- the context menu saves the data -----------------------------------------
saved=$work/saved.json
xdotool mousemove $((surface_x + 200)) $((surface_y + 200)) click 3
on_wine "$probe" menu || fail "a right click on the surface opened no menu"
# The menu takes the keys: "d" is Save data's letter.
xdotool key d
dialog_is_open() { xdotool search --onlyvisible --name '^Save data$' >/dev/null 2>&1; }
wait_for dialog_is_open || fail "Save data opened no dialog captioned so"
xdotool type --delay 10 "$(windows_name "$saved")"
xdotool key Return
wait_for test -s "$saved" || fail "Save data wrote nothing"
on_wine "$cli" --format json >"$work/expected.json"
cmp "$saved" "$work/expected.json" || fail "the saved data are not morvena-cli.exe's JSON of the same run"

# The close box's keys end the program with status 0.
xdotool key alt+F4
status=0
wait "$program_pid" || status=$?
program_pid=""
((status == 0)) || fail "the window closed with status $status"

# --- options, and a denser display -------------------------------------------
first_press_shows() {
  local expected=$1
  shift
  on_wine "$program" "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
  wait_for window_is_up || fail "no window for $*"
  # Maximized, so that a surface scaled for a denser display is all in view.
  on_wine "$probe" maximize || fail "morvena.exe $* did not maximize"
  read -r surface_x surface_y surface_width surface_height < <(on_wine "$probe" surface | tr -d '\r')
  read -r button_x button_y button_width button_height < <(on_wine "$probe" button | tr -d '\r')
  wait_for shows_white || fail "the surface of morvena.exe $* is not white before its first press"
  press_button
  wait_for shows "$expected" || fail "the first press of morvena.exe $* is not $(basename "$expected")"
  on_wine "$probe" close || fail "morvena.exe $* did not close"
  wait "$program_pid" || fail "morvena.exe $* ended with status $?"
  program_pid=""
}
on_wine "$cli" --k 25 --x2 -5 --png - >"$work/options.png"
first_press_shows "$work/options.png" --k 25 --x2 -5
# 400 x 16 / 13: Wine's "MS Sans Serif" is 16 pixels high at 120 pixels per
# inch. A program that did not declare itself aware of the density would be
# told 96 and keep 400.
on_wine "$cli" --size 492x492 --png - >"$work/scaled.png"
MORVENA_TEST_PIXELS_PER_INCH=120 first_press_shows "$work/scaled.png"
((surface_width == 492)) || fail "at 120 pixels per inch the surface is $surface_width across"

echo "started normal, maximized and minimized and ended with status 0; --version and a bad option answered;" \
  "a row of four presses, a fault among them, showed the oracle's pixels and the fault's box; the saved data" \
  "are morvena-cli.exe's JSON; started with options and at 120 pixels per inch the first press is" \
  "morvena-cli.exe's picture"
