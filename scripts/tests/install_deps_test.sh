#!/usr/bin/env bash
# What the install scripts take for installed, and how they wait for another
# package manager, with stand-ins for dpkg-query and apt-get on the PATH.
set -euo pipefail

scripts=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# dpkg-query answers with the status written for the package in $work/status/.
mkdir "$work/status"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
file=$STATUS_DIR/${@: -1}
[[ -f $file ]] || exit 1
cat "$file"
STUB
chmod +x "$work/bin/dpkg-query"
export STATUS_DIR=$work/status PATH=$work/bin:$PATH
# A short limit keeps the never-released lock below quick.
export MORVENA_APT_LOCK_WAIT=60
source "$scripts/lib/packages.sh"

while IFS='|' read -r status expected; do
  printf '%s' "$status" >"$work/status/some-package"
  actual=no
  package_installed some-package && actual=yes
  [[ $actual == "$expected" ]] || fail "status '$status' taken as installed: $actual, not $expected"
done <<'CASES'
install ok installed|yes
install ok triggers-pending|yes
install ok triggers-awaited|yes
hold ok installed|yes
install ok unpacked|no
install ok half-configured|no
deinstall ok config-files|no
install reinstreq half-installed|no
CASES
rm "$work/status/some-package"
package_installed some-package && fail "a package dpkg does not know is taken as installed"
echo "package states: installed, held and awaiting triggers count; unpacked, half-configured and removed do not"

# npm may come with another vendor's nodejs, which conflicts with Debian's
# npm: its command is enough. Other packages are never taken for their
# command. The search path holds the stand-ins and dpkg alone, so this
# machine's own npm stays out of sight.
mkdir "$work/dpkg-only"
ln -s "$(command -v dpkg)" "$work/dpkg-only/dpkg"
present() { (PATH=$work/bin:$work/dpkg-only && package_present "$1"); }
while IFS='|' read -r package command expected; do
  [[ $command == yes ]] && printf '#!/bin/sh\n' >"$work/bin/$package" && chmod +x "$work/bin/$package"
  actual=no
  present "$package" && actual=yes
  rm -f "$work/bin/$package"
  [[ $actual == "$expected" ]] ||
    fail "$package, not installed, with its command there: $command; taken as present: $actual, not $expected"
done <<'CASES'
npm|yes|yes
npm|no|no
some-package|yes|no
CASES
echo "npm: its package or its command; other packages: dpkg alone"

# apt-get that finds the lock held for its first two calls, then succeeds.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
count=$(($(cat "$CALLS" 2>/dev/null || echo 0) + 1))
echo "$count" >"$CALLS"
if ((count <= 2)); then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
echo "installed $*"
STUB
chmod +x "$work/bin/apt-get"
export CALLS=$work/calls
sleep() { :; } # the waits themselves are not what is tested
output=$(apt_get_waiting install -y some-package 2>&1) || fail "apt_get_waiting gave up on a lock that was let go: $output"
[[ $(cat "$CALLS") == 3 ]] || fail "apt-get ran $(cat "$CALLS") times, not 3"
[[ $output == *"another package manager holds the lock"* ]] || fail "no word of the wait: $output"
[[ $(grep -c 'holds the lock' <<<"$output") == 1 ]] || fail "the wait is announced more than once: $output"
echo "a held lock: waited, said so once, and installed"

# Any other failure is final at once.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo x >>"$CALLS"
echo "E: Unable to locate package no-such-package" >&2
exit 100
STUB
: >"$CALLS"
status=0
output=$(apt_get_waiting install -y no-such-package 2>&1) || status=$?
((status == 100)) || fail "a missing package ended with status $status, not apt-get's 100"
[[ $(wc -l <"$CALLS") == 1 ]] || fail "a missing package was tried $(wc -l <"$CALLS") times"
[[ $output == *"Unable to locate package"* ]] || fail "apt-get's error is not shown: $output"
echo "another failure: final, with apt-get's own message"

# A lock that is never let go ends after the limit.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "E: Could not get lock /var/lib/dpkg/lock-frontend" >&2
exit 100
STUB
SECONDS=0
sleep() { SECONDS=$((SECONDS + $1)); }
status=0
output=$(apt_get_waiting install -y some-package 2>&1) || status=$?
((status == 100)) || fail "a lock held for ever ended with status $status"
echo "a lock held for ever: gave up after the limit with apt-get's status"
