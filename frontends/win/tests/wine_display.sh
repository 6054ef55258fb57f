#!/usr/bin/env bash
# A virtual display and a Wine prefix of their own for the window's tests,
# which need both (cmake/run-under-wine runs console programs without a
# display). One display is one Wine server: the tests on it run one at a
# time (their CTest resource lock), since they share its keyboard focus and
# its density.
#
#   wine_display.sh start STATE         makes STATE/prefix, starts Xvfb and
#                                       the prefix's Wine server on it, and
#                                       returns
#   wine_display.sh run STATE PROGRAM [ARGUMENT...]
#                                       runs a Windows program there, on a
#                                       display of MORVENA_TEST_PIXELS_PER_INCH
#                                       pixels per inch (96 when unset): a
#                                       program reads the density when it
#                                       starts
#   wine_display.sh stop STATE          ends that Wine server and display
#
# Everything started is ended by stop; should stop never come (a test run
# cut short), the Wine server ends itself five minutes after its last
# program, and the display with it.
set -euo pipefail

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
action=$1
state=$2
shift 2

use_prefix() {
  export WINEPREFIX=$state/prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
  # File names in Greek or Chinese need a UTF-8 locale on the Linux side.
  export LC_ALL=C.UTF-8
  unset WAYLAND_DISPLAY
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

# Tells the programs started from now on that the display has $1 pixels per
# inch.
set_density() {
  [[ $(cat "$state/dpi" 2>/dev/null) == "$1" ]] && return 0
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
  echo "$1" >"$state/dpi"
}

start() {
  # What a start before left running (a run cut short, a repeated start)
  # goes first.
  stop
  mkdir -p "$state"
  # Away from the caller's output, which CTest waits on, and in a session
  # of their own.
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display" </dev/null \
    >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  wait_for_display
  export DISPLAY=":$(cat "$state/display")"
  use_prefix
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    "$wine" wineboot --init </dev/null >/dev/null 2>&1 || true
    "$wineserver" -w
  fi
  # Windows keeps "MS Sans Serif" and its other own fonts in its fonts
  # folder. Debian's Wine has them (package fonts-wine) but looks for them
  # under a path with ".." in it, which it cannot open, and falls back to
  # the nearest Linux font: they go where Windows has them.
  cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  rm -f "$state/dpi"
  set_density 96
  # No window manager runs on the display: Wine draws the windows' frames
  # itself, as Windows does, instead of waiting for a manager to map them.
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
  "$wineserver" -w
  setsid "$wineserver" -f -p300 </dev/null >/dev/null 2>&1 &
  local server=$!
  echo "$server" >"$state/wineserver.pid"
  # Wine's own programs start with the first one and stay with the server.
  "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
  # The display goes when the server does.
  setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 2; done; kill "$2" 2>/dev/null' _ \
    "$server" "$(cat "$state/xvfb.pid")" </dev/null >/dev/null 2>&1 &
}

run() {
  wait_for_display
  export DISPLAY=":$(cat "$state/display")"
  use_prefix
  set_density "${MORVENA_TEST_PIXELS_PER_INCH:-96}"
  exec "$wine" "$@"
}

stop() {
  use_prefix
  [[ -d $WINEPREFIX ]] && { "$wineserver" -k 2>/dev/null || true; }
  # Only what this script started: a number left in a file may be another
  # program's by now.
  local file pid
  for file in wineserver xvfb; do
    pid=$(cat "$state/$file.pid" 2>/dev/null) || continue
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qi -e wineserver -e Xvfb; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  rm -f "$state/display" "$state/xvfb.pid" "$state/wineserver.pid" "$state/dpi"
}

case $action in
  start) start ;;
  run) run "$@" ;;
  stop) stop ;;
  *) echo "usage: wine_display.sh start|run|stop STATE ..." >&2; exit 2 ;;
esac
