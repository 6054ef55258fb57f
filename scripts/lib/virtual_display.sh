# shellcheck shell=bash
# A virtual X display of a script's own, and the clean-up of what the script
# started. Sourced, not run. The scripts that are copied out of the source
# tree to check an installed program find this file copied beside them.

virtual_display_pid=""

# start_virtual_display WORK SCREEN: starts Xvfb with one screen of SCREEN
# (WIDTHxHEIGHTxDEPTH) on a display number it picks itself, waits up to 5 s
# for it, and makes it the display of whatever the script starts from then on:
# DISPLAY is exported, and Qt is left to choose its X platform
# (QT_QPA_PLATFORM and WAYLAND_DISPLAY unset). Xvfb's log goes to
# WORK/xvfb.log. Returns 1, saying why on standard error, when Xvfb does not
# start.
start_virtual_display() {
  local work=$1 screen=$2
  # Xvfb writes the number and a line break once it listens. The file is made
  # anew, and the number read only when its line is whole: a display started
  # before in the same folder leaves its number behind, and the shell empties
  # the file only when the new Xvfb is on its way.
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  virtual_display_pid=$!
  local _ number=""
  for _ in $(seq 100); do
    if read -r number 2>/dev/null <"$work/display" && [[ -n $number ]]; then
      break
    fi
    number=""
    sleep 0.05
  done
  if [[ -z $number ]]; then
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    return 1
  fi
  DISPLAY=":$number"
  export DISPLAY
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# end_processes PID...: ends each process named and waits for it to go; an
# empty PID is passed over, and a process that has gone already is no error.
end_processes() {
  local pid
  for pid in "$@"; do
    [[ -n $pid ]] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

# stop_virtual_display: ends the display start_virtual_display started, if
# any, and forgets it.
stop_virtual_display() {
  end_processes "$virtual_display_pid"
  virtual_display_pid=""
  unset DISPLAY
}
