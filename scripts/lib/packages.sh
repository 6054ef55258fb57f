# What the two install scripts share: whether a package counts as installed,
# and apt-get that waits its turn when another apt or dpkg holds the lock.
# Sourced, not run.

# A package whose files are all in place counts as installed, also while
# dpkg still owes it a trigger (a font cache, a menu, the manual's index):
# those states clear at the next dpkg run and change nothing a build reads.
# NAME is looked up as given; with an architecture (name:arch) only that one.
package_installed() {
  local status
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || return 1
  [[ $status =~ ^(install|hold)\ ok\ (installed|triggers-pending|triggers-awaited)$ ]]
}

# Packages whose command may come from elsewhere: a machine whose node is
# another vendor's nodejs package has that package's npm, which provides and
# conflicts with Debian's npm. Where the command is there, the package counts
# as present and nothing is installed.
declare -A package_command=([npm]=npm)

# package_present NAME: NAME is installed for this machine's architecture or
# for all, or it is one of the packages above and its command is there.
package_present() {
  local command=${package_command[$1]:-}
  package_installed "$1:$(dpkg --print-architecture)" || package_installed "$1" ||
    { [[ -n $command ]] && command -v "$command" >/dev/null; }
}

# How long to wait for another package manager to finish, in seconds.
readonly apt_lock_wait_limit=${MORVENA_APT_LOCK_WAIT:-900}

# Runs apt-get with its arguments. While another apt or dpkg (an unattended
# upgrade, a second terminal) holds the package lock, says so and tries again
# every few seconds, up to apt_lock_wait_limit; any other failure is final.
apt_get_waiting() {
  local started=$SECONDS said=false status errors
  errors=$(mktemp)
  while true; do
    status=0
    apt-get -o DPkg::Lock::Timeout=60 "$@" 2>"$errors" || status=$?
    if ((status == 0)); then
      rm -f "$errors"
      return 0
    fi
    if ! grep -qE 'Could not get lock|Unable to (acquire|lock)' "$errors" ||
      ((SECONDS - started >= apt_lock_wait_limit)); then
      cat "$errors" >&2
      rm -f "$errors"
      return "$status"
    fi
    if ! $said; then
      echo "install-deps: another package manager holds the lock; waiting for it (up to $apt_lock_wait_limit s)" >&2
      said=true
    fi
    sleep 5
  done
}
