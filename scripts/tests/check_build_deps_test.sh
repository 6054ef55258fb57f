#!/usr/bin/env bash
# The dependency check against this build, with small install scripts in
# place of the real one: it passes on the real list, passes where a package
# is left out that another named one pulls in (libpng-dev brings
# zlib1g-dev), and fails, naming the package, where a package the build
# reads is left out (nlohmann-json3-dev, which only the tests read: a machine
# that had it from an earlier hand install once hid exactly that gap).
#
# usage: check_build_deps_test.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: check_build_deps_test.sh BUILD_DIR}
scripts=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# An install script that knows the real list less the packages given.
fixture_without() {
  local fixture=$work/install-without-${1:-nothing}
  bash "$scripts/install-deps" --list all >"$work/all.txt"
  local left_out
  for left_out in "$@"; do
    grep -vx -- "$left_out" "$work/all.txt" >"$work/rest.txt" || true
    mv "$work/rest.txt" "$work/all.txt"
  done
  {
    echo '[[ $1 == --list ]] || exit 2'
    echo "cat <<'LIST'"
    cat "$work/all.txt"
    echo 'LIST'
  } >"$fixture"
  echo "$fixture"
}

check() {
  python3 "$scripts/check-build-deps" --install-script "$1" "$build" >"$work/out.txt" 2>&1
}

check "$(fixture_without)" || fail "the real package list fails: $(cat "$work/out.txt")"
echo "real list: $(cat "$work/out.txt")"

check "$(fixture_without zlib1g-dev)" || fail "zlib1g-dev comes with libpng-dev, yet: $(cat "$work/out.txt")"
echo "without zlib1g-dev (pulled in by libpng-dev): passes"

if check "$(fixture_without nlohmann-json3-dev)"; then
  fail "the check passes with nlohmann-json3-dev left out of the install script"
fi
grep -q '^check-build-deps: nlohmann-json3-dev is read by the build (/usr/include/nlohmann/' "$work/out.txt" ||
  fail "the failure does not name nlohmann-json3-dev and its header: $(cat "$work/out.txt")"
named=$(grep -c '^check-build-deps:' "$work/out.txt" || true)
((named == 1)) ||
  fail "the failure names more than the one package left out: $(cat "$work/out.txt")"
echo "without nlohmann-json3-dev: fails with $(cat "$work/out.txt")"
