# shellcheck shell=bash
# What every Windows program of the build runs in under Wine, and how to
# tell whether a Wine server is held for a whole test run. Sourced by
# cmake/run-under-wine and cmake/wine-server with the prefix as $1.
#
# PREFIX is a Wine prefix of the build's own, made on first use; nothing of
# the user's own Wine setup is read. Wine's error channel stays on (its
# warnings and notes of what it does not implement are off), so a program
# that Wine itself cannot start says why in its output: a normal run of
# ours prints none of it, which the byte-for-byte comparisons would see.
# No display is given unless MORVENA_WINE_DISPLAY names one (a test that
# shows a window, on a virtual display of its own).

wine_prefix=$1
if [[ $wine_prefix != /* ]]; then
  wine_prefix=$PWD/$wine_prefix
fi
export WINEPREFIX=$wine_prefix WINEDEBUG=err+all,fixme-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine turns a Windows file name into the Linux one in the character set of
# the locale it starts in; in the C locale (a fresh root, a service with no
# LANG) a name in Greek or Chinese has none and cannot be made at all. The
# names on the Linux side are UTF-8, whatever the caller's locale.
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
if [[ -n ${MORVENA_WINE_DISPLAY:-} ]]; then
  export DISPLAY=$MORVENA_WINE_DISPLAY
else
  unset DISPLAY
fi
# Wine starts through its preloader where it is installed (Debian:
# wine64-preloader, which scripts/install-deps installs).
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
wine_lock=$WINEPREFIX.lock
wine_owner_file=$WINEPREFIX.server-owner

# The folder name under which a Wine server serves the prefix: the prefix's
# device and inode in hexadecimal, as Wine names it.
wine_server_folder_name() {
  local device inode
  device=$(stat -c %D "$WINEPREFIX" 2>/dev/null) || return 1
  inode=$(stat -c %i "$WINEPREFIX" 2>/dev/null) || return 1
  printf 'server-%s-%x\n' "$device" "$inode"
}

# is_held_wine_server PID: whether PID is a Wine server started to stay
# (--persistent, by cmake/wine-server) that serves this prefix. A process
# id that has been reused by another program is not one.
is_held_wine_server() {
  local pid=$1 folder comm
  [[ -n $pid ]] || return 1
  read -r comm 2>/dev/null <"/proc/$pid/comm" || return 1
  [[ $comm == wineserver64 ]] || return 1
  folder=$(wine_server_folder_name) || return 1
  [[ $(readlink "/proc/$pid/cwd" 2>/dev/null) == */"$folder" ]] || return 1
  tr '\0' '\n' 2>/dev/null <"/proc/$pid/cmdline" | grep -qx -- --persistent
}

# The process id of the Wine server held for this prefix (recorded by
# cmake/wine-server), if it still runs.
held_wine_server() {
  local owner pid
  [[ -f $wine_owner_file ]] || return 1
  read -r owner pid <"$wine_owner_file" || return 1
  is_held_wine_server "$pid" || return 1
  echo "$pid"
}
