#!/usr/bin/env bash
# The statically linked morvena-cli (no shared library) writes the same
# bytes as the one linked to the shared libraries, as the package links it: the
# default run, a run whose labels are long negative numbers, a run that
# faults, and one from each picture format, the analysis report among them.
# Usage: static_cli_test.sh SHARED_CLI STATIC_CLI
set -uo pipefail
shared=$1 static=$2
if readelf -d "$static" | grep -q NEEDED; then
  echo "$static needs shared libraries:" >&2
  readelf -d "$static" | grep NEEDED >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runs=(
  ""
  "--k 1 --m1 9999 --m2 1 --l 99999 --x1 -99999 --v1 77 --x2 -3 --v2 9 --t 7 --size 300x180"
  "--k 1000000 --m1 1 --m2 1 --l 1 --x1 99999999 --t 1000000"
)
failed=0
for i in "${!runs[@]}"; do
  for program in shared static; do
    # shellcheck disable=SC2086 # the run's options go in as words
    "${!program}" ${runs[$i]} --png "$work/$program.png" --svg "$work/$program.svg" \
      --ppm "$work/$program.ppm" >"$work/$program.csv" 2>"$work/$program.err"
    echo "status $?" >>"$work/$program.err"
    # shellcheck disable=SC2086
    "${!program}" ${runs[$i]} --report >"$work/$program.report" 2>&1
  done
  for file in csv err png svg ppm report; do
    if [[ -e $work/shared.$file || -e $work/static.$file ]] && ! cmp -s "$work/shared.$file" "$work/static.$file"; then
      echo "run '${runs[$i]}': the static program's .$file differs from the shared one's" >&2
      failed=1
    fi
  done
  rm -f "$work"/*
done
((failed == 0)) && echo "the static morvena-cli wrote the shared one's bytes for ${#runs[@]} runs"
((failed == 0))
