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
  local work=$1 screen=$2 display_file number="" _
  # A file of this display's own, made before Xvfb starts: the background job
  # opens its output only once it runs, so a file that an earlier display of
  # the same script wrote would be read first (and then emptied under it).
  display_file=$(mktemp "$work/display.XXXXXX")
  # -noreset: by default the server starts afresh when its last client goes,
  # and refuses connections meanwhile; a script that ends its program and
  # starts another then finds no display (xdotool: "Can't open display") in
  # about one restart in six on a busy core.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$display_file" 2>"$work/xvfb.log" &
  virtual_display_pid=$!
  # Xvfb writes the display's number and a newline once it serves it.
  for _ in $(seq 100); do
    (($(wc -l <"$display_file") > 0)) && break
    sleep 0.05
  done
  read -r number <"$display_file" || true
  if [[ ! $number =~ ^[0-9]+$ ]]; then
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
