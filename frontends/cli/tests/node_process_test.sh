#!/usr/bin/env bash
# morvena-cli under node as a shell runs it. A named pipe without a reader
# is refused at once, not waited on. Interrupted while it writes a large
# picture, where node would end it at once and leave the temporary file
# behind, each ending signal must leave no temporary file and a whole
# picture (the write completes before the signal is acted on) and end the
# program by that signal.
# Usage: node_process_test.sh NODE [NODE_OPTIONS...] MORVENA_CLI_JS
set -uo pipefail
command=("$@")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0

mkfifo "$folder/fifo"
said=$(timeout 10 "${command[@]}" --svg "$folder/fifo" 2>&1)
status=$?
expected_said="morvena-cli: cannot write SVG file \"$folder/fifo\": a pipe or device, which this build cannot write (\"-\" is standard output)"
if [[ $status != 2 || $said != "$expected_said" ]]; then
  echo "a named pipe without a reader: status $status, said: $said"
  failures=$((failures + 1))
fi
rm "$folder/fifo"

for signal in HUP INT TERM QUIT USR2; do
  echo "an older file" >"$folder/plot.ppm"
  "${command[@]}" --size 6000x6000 --ppm "$folder/plot.ppm" &
  pid=$!
  for _ in $(seq 2000); do
    compgen -G "$folder/.morvena-*" >/dev/null && break
    sleep 0.01
  done
  if ! compgen -G "$folder/.morvena-*" >/dev/null; then
    echo "SIG$signal: no temporary file appeared"
    failures=$((failures + 1))
  fi
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  expected=$((128 + $(kill -l "$signal")))
  leftovers=$(find "$folder" -name '.morvena-*' | wc -l)
  header=$(head -c 2 "$folder/plot.ppm")
  size=$(stat -c %s "$folder/plot.ppm")
  if [[ $status != "$expected" || $leftovers != 0 || $header != P6 || $size != 108000017 ]]; then
    echo "SIG$signal: status $status (expected $expected), $leftovers temporary files left, picture of $size bytes starting '$header'"
    failures=$((failures + 1))
  fi
done
if ((failures > 0)); then
  echo "node_process_test: $failures failures"
  exit 1
fi
echo "node_process_test: passed"
