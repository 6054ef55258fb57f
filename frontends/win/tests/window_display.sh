#!/usr/bin/env bash
# The virtual display the window's tests show their windows on, and the
# Wine server of their prefix started on it. Wine itself is the project's:
# the server is cmake/wine-server's, held for the whole run, and every
# program runs through cmake/run-under-wine PREFIX and joins it.
#
#   window_display.sh start STATE
#       starts Xvfb, its number in STATE/display; a display that runs
#       already is kept
#   window_display.sh serve STATE PREFIX [OWNER]
#       starts the Wine server of PREFIX for OWNER ("tests" by default) on
#       that display (cmake/wine-server), and readies the prefix: Windows'
#       own fonts where Windows keeps them, Wine drawing the windows' frames
#       itself, 96 pixels per inch. Wine's desktop process starts with the
#       server's first program, on that program's display, and stays with
#       the server: a server started without the display shows no window
#       ever after.
#   window_display.sh run STATE PREFIX PROGRAM [ARGUMENT...]
#       runs a Windows program there (MORVENA_WINE_DISPLAY: that display), on
#       a display of MORVENA_TEST_PIXELS_PER_INCH pixels per inch (96 when
#       unset): a program reads the density when it starts
#   window_display.sh stop STATE
#       ends that Xvfb
#
# The tests on one display run one at a time (their CTest resource lock):
# they share its keyboard focus and its density.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cmake_folder=$here/../../../cmake
usage="usage: window_display.sh start|serve|run|stop STATE [PREFIX ...]"
action=${1:?$usage}
state=${2:?$usage}
shift 2

# Whether the Xvfb this script started still runs: a number left in a file
# may be another program's by now.
display_alive() {
  local pid
  pid=$(cat "$state/xvfb.pid" 2>/dev/null) && [[ $(cat "/proc/$pid/comm" 2>/dev/null) == Xvfb ]] &&
    [[ -s $state/display ]]
}

# The display's number once Xvfb has written it, waiting up to 10 s.
wait_for_display() {
  local _
  for _ in $(seq 200); do
    [[ -s $state/display ]] && return 0
    sleep 0.05
  done
  echo "Xvfb did not start: $(cat "$state/xvfb.log" 2>/dev/null)" >&2
  return 1
}

# Runs a command with the display given to the Windows programs it starts.
on_display() {
  display_alive || {
    echo "window_display.sh: no display runs for $state (window_display.sh start)" >&2
    return 1
  }
  MORVENA_WINE_DISPLAY=":$(cat "$state/display")" "$@"
}

# Tells the programs started from now on in PREFIX ($1) that the display
# has $2 pixels per inch.
set_density() {
  [[ $(cat "$state/dpi" 2>/dev/null) == "$2" ]] && return 0
  on_display "$cmake_folder/run-under-wine" "$1" reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
    /t REG_DWORD /d "$2" /f </dev/null >/dev/null
  echo "$2" >"$state/dpi"
}

start() {
  display_alive && return 0
  stop
  mkdir -p "$state"
  # Away from the caller's output, which CTest waits on, and in a session
  # of its own; -noreset, so that it takes connections while no client is
  # left (as scripts/lib/virtual_display.sh says).
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$state/display" </dev/null \
    >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  wait_for_display
}

serve() {
  local prefix=${1:?window_display.sh serve STATE PREFIX [OWNER]} owner=${2:-tests}
  # A server held since a run cut short, on a display that has gone since,
  # could show no window: it goes, and a new one starts on this display.
  if [[ -f $state/served && $(cat "$state/served") != "$(cat "$state/display")" ]]; then
    "$cmake_folder/wine-server" stop "$prefix" "$owner" >/dev/null
  fi
  on_display "$cmake_folder/wine-server" start "$prefix" "$owner"
  cat "$state/display" >"$state/served"
  # Windows keeps "MS Sans Serif" and its other own fonts in its fonts
  # folder. Debian's Wine has them (package fonts-wine) but looks for them
  # under a path with ".." in it, which it cannot open, and falls back to
  # the nearest Linux font: they go where Windows has them.
  cp -n /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
  # No window manager runs on the display: Wine draws the windows' frames
  # itself, as Windows does, instead of waiting for a manager to map them.
  on_display "$cmake_folder/run-under-wine" "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed \
    /t REG_SZ /d N /f </dev/null >/dev/null
  rm -f "$state/dpi"
  set_density "$prefix" 96
}

run() {
  local prefix=${1:?window_display.sh run STATE PREFIX PROGRAM...}
  shift
  set_density "$prefix" "${MORVENA_TEST_PIXELS_PER_INCH:-96}"
  on_display exec "$cmake_folder/run-under-wine" "$prefix" "$@"
}

stop() {
  if display_alive; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
  fi
  rm -f "$state/display" "$state/xvfb.pid" "$state/dpi"
}

case $action in
  start) start ;;
  serve) serve "$@" ;;
  run) run "$@" ;;
  stop) stop ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
