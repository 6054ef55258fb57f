#!/usr/bin/env bash
# One brief run of a benchmark, as the test command makes it: it must start,
# end with status 0 and print its figures. No figure is judged.
#
# usage: benchmark_smoke.sh google PROGRAM [ARG...]
#          a Google Benchmark program: every benchmark it lists runs one
#          iteration and prints a time
#        benchmark_smoke.sh report REGEX PROGRAM [ARG...]
#          a program that prints its own figures: a line matches REGEX
set -uo pipefail
kind=${1:?usage: benchmark_smoke.sh google|report ...}
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case $kind in
  google)
    program=$1
    shift
    "$program" "$@" --benchmark_list_tests=true >"$work/list" 2>"$work/err" ||
      fail "$program cannot list its benchmarks: $(cat "$work/err")"
    [[ -s $work/list ]] || fail "$program lists no benchmark"
    # The least time there is: one iteration each.
    "$program" "$@" --benchmark_min_time=0.000000001 --benchmark_format=csv >"$work/csv" 2>"$work/err" ||
      fail "$program ended with status $?: $(cat "$work/err")"
    # name,iterations,real_time,cpu_time,time_unit,...,error_occurred,error_message
    while read -r name; do
      awk -F, -v name="\"$name\"" '$1 == name && $3 + 0 > 0 && $9 == "" { found = 1 } END { exit !found }' \
        "$work/csv" || fail "$program printed no time for $name: $(grep -F "\"$name\"" "$work/csv")"
    done <"$work/list"
    echo "$(basename "$program"): a time for each of its $(wc -l <"$work/list") benchmarks"
    ;;
  report)
    pattern=$1 program=$2
    shift 2
    "$program" "$@" >"$work/out" 2>"$work/err" || fail "$program ended with status $?: $(cat "$work/err")"
    grep -Eq -- "$pattern" "$work/out" || fail "$program printed no line like '$pattern': $(cat "$work/out")"
    cat "$work/out"
    ;;
  *)
    fail "no such kind of benchmark: $kind"
    ;;
esac
