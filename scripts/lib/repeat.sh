# shellcheck shell=bash
# The repeat count of the test scripts, for shaking the suites when a
# failure looks like a race: `bash scripts/test --repeat N` (or a stage
# script's own `--repeat N`) runs every CTest suite with
# `--repeat until-fail:N --schedule-random` and the page's tests N times,
# each time in an order of their own, stopping at the first failure; what is
# compared once (the fixed runs, the release zip) is compared once. The
# stages started from scripts/test inherit the count (MORVENA_TEST_REPEAT).
# Sourced; then `read_repeat_count "$@"` reads the script's arguments.

test_repeat=1
ctest_repeat=()

# read_repeat_count [--repeat N]: the count from the arguments, else from
# MORVENA_TEST_REPEAT, else 1; any other argument is a usage error.
read_repeat_count() {
  test_repeat=${MORVENA_TEST_REPEAT:-1}
  while (($# > 0)); do
    case $1 in
      --repeat)
        test_repeat=${2:-}
        shift $(($# > 1 ? 2 : 1))
        ;;
      --repeat=*)
        test_repeat=${1#--repeat=}
        shift
        ;;
      *)
        echo "usage: ${0##*/} [--repeat N]" >&2
        exit 2
        ;;
    esac
  done
  if [[ ! $test_repeat =~ ^[1-9][0-9]*$ ]]; then
    echo "${0##*/}: the repeat count is a whole number from 1, not '$test_repeat'" >&2
    exit 2
  fi
  export MORVENA_TEST_REPEAT=$test_repeat
  ctest_repeat=()
  if ((test_repeat > 1)); then
    ctest_repeat=(--repeat "until-fail:$test_repeat" --schedule-random)
  fi
}

# run_workflow PRESET: the preset's workflow (configure, build, test); with a
# repeat count its steps one by one, the tests repeated.
run_workflow() {
  local preset=$1
  if ((test_repeat == 1)); then
    cmake --workflow --preset "$preset"
    return
  fi
  cmake --preset "$preset" && cmake --build --preset "$preset" && ctest --preset "$preset" "${ctest_repeat[@]}"
}
