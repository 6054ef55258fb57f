#!/usr/bin/env bash
# The dependency check against this build, with small install scripts in
# place of the real one: it passes on the real list, passes where a package
# is left out that another named one pulls in (libpng-dev brings
# zlib1g-dev), and fails, naming the package, where a package the build
# reads is left out (nlohmann-json3-dev, which only the tests read: a machine
# that had it from an earlier hand install once hid exactly that gap).
# Then against a small project of its own, with libmpfr-dev left out: a
# library CMake found and recorded in the cache but nothing links passes (a
# desktop with more packages than ours has many such), and the same library
# on the link line, by path or by -l, fails.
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

# check SCRIPT [BUILD_DIR]: the check with SCRIPT's list, on this build or
# the one given.
check() {
  python3 "$scripts/check-build-deps" --install-script "$1" "${2:-$build}" >"$work/out.txt" 2>&1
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

project=$work/project
mkdir -p "$project"
cat >"$project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(recorded_or_linked CXX)
find_library(FIXTURE_MPFR mpfr REQUIRED)
add_executable(fixture main.cpp)
if(FIXTURE_LINK STREQUAL "path")
  target_link_libraries(fixture PRIVATE "${FIXTURE_MPFR}")
elseif(FIXTURE_LINK STREQUAL "name")
  target_link_libraries(fixture PRIVATE mpfr)
endif()
CMAKE
echo 'int main() { return 0; }' >"$project/main.cpp"
without_mpfr=$(fixture_without libmpfr-dev)
while IFS='|' read -r link expected; do
  fixture_build=$work/fixture-$link
  cmake -S "$project" -B "$fixture_build" -G Ninja -DFIXTURE_LINK="$link" >/dev/null
  cmake --build "$fixture_build" >/dev/null
  grep -q '^FIXTURE_MPFR:FILEPATH=/' "$fixture_build/CMakeCache.txt" ||
    fail "the fixture's cache does not record libmpfr's path"
  actual=passes
  check "$without_mpfr" "$fixture_build" || actual=fails
  [[ $actual == "$expected" ]] ||
    fail "libmpfr linked by '$link' with libmpfr-dev left out: the check $actual, not $expected: $(cat "$work/out.txt")"
  if [[ $expected == fails ]]; then
    grep -q '^check-build-deps: libmpfr-dev is read by the build (/usr/lib/.*libmpfr\.so' "$work/out.txt" ||
      fail "the failure for libmpfr linked by '$link' does not name libmpfr-dev: $(cat "$work/out.txt")"
  fi
  echo "libmpfr linked by '$link', libmpfr-dev left out: $actual"
done <<'CASES'
none|passes
path|fails
name|fails
CASES
