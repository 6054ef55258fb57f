#!/usr/bin/env bash
# morvena-cli under node as a shell runs it. A named pipe without a reader
# is refused at once, not waited on. Interrupted while it writes a large
# picture, where node would end it at once and leave the temporary file
# behind, each ending signal must leave no temporary file and a whole
# picture (the write completes before the signal is acted on) and end the
# program by that signal; SIGUSR1 too, which must not open node's
# inspector. Standard output and input by any name, a closed standard
# stream, a file-size limit and a folder renamed during the write end as
# the native program ends them.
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

# fail_unless CONDITION... -- WHAT: counts a failure, saying WHAT, unless the
# test command succeeds.
fail_unless() {
  local what=${*: -1}
  if ! "${@:1:$#-2}"; then
    echo "$what"
    failures=$((failures + 1))
  fi
}

# The shell's file as standard output and as a picture by its own name or a
# link: both kept, the data first. The file read as standard input is no
# picture's. A closed standard stream is "Bad file descriptor".
F=$folder/F
echo old >"$F"
ln -s F "$folder/L"
"${command[@]}" --format json >"$folder/expected.json"
"${command[@]}" --svg "$folder/expected.svg"
for picture in "$F" "$folder/L" /dev/stdout; do
  "${command[@]}" --format json --svg "$picture" >"$F"
  status=$?
  fail_unless [ $status = 0 ] -- "--format json --svg $picture > F: status $status"
  fail_unless cmp -s "$F" <(cat "$folder/expected.json" "$folder/expected.svg") -- "--format json --svg $picture > F: F is not the data and the picture"
done
echo old >"$F"
"${command[@]}" --report --svg "$F" >>"$F"
fail_unless [ "$(head -1 "$F")" = old ] -- "--report --svg F >> F: the old line is gone"
fail_unless grep -q "<svg" "$F" -- "--report --svg F >> F: no picture after the report"
echo old >"$folder/in.svg"
for picture in "$folder/in.svg" /dev/stdin; do
  said=$("${command[@]}" --svg "$picture" <"$folder/in.svg" 2>&1)
  status=$?
  fail_unless [ $status = 2 ] -- "--svg $picture < in.svg: status $status"
  fail_unless [ "$said" = "morvena-cli: --svg cannot write '$picture': it is the program's standard input (see morvena-cli --help)" ] -- "--svg $picture < in.svg said: $said"
  fail_unless [ "$(cat "$folder/in.svg")" = old ] -- "--svg $picture < in.svg replaced the input"
done
said=$("${command[@]}" --format json 2>&1 >&-)
fail_unless [ "$said" = "morvena-cli: cannot write to standard output: Bad file descriptor" ] -- ">&-: $said"
said=$("${command[@]}" --batch 2>&1 <&-)
fail_unless [ "$said" = "morvena-cli: cannot read standard input: Bad file descriptor" ] -- "<&-: $said"
"${command[@]}" --format json >/dev/null
status=$?
fail_unless [ $status = 0 ] -- "> /dev/null: status $status"

# A file-size limit is a write that fails, in one line, with no temporary.
said=$(ulimit -f 50 && "${command[@]}" --size 2000x2000 --ppm "$folder/big.ppm" 2>&1)
status=$?
fail_unless [ $status = 2 ] -- "ulimit -f 50: status $status"
fail_unless [ "$said" = "morvena-cli: cannot write PPM file \"$folder/big.ppm\": File too large" ] -- "ulimit -f 50 said: $said"
fail_unless [ "$(LC_ALL=C ls -A "$folder")" = "$(printf '%s\n' F L expected.json expected.svg in.svg)" ] -- "ulimit -f 50 left: $(ls -A "$folder")"
rm -f "$folder"/*

# waits until a temporary file is in FOLDER, for up to 20 seconds.
await_temporary() {
  for _ in $(seq 2000); do
    compgen -G "$1/.morvena-*" >/dev/null && return 0
    sleep 0.01
  done
  return 1
}

# A folder renamed during the write still gets its file, and keeps no
# temporary.
mkdir "$folder/before"
"${command[@]}" --size 6000x6000 --ppm "$folder/before/plot.ppm" &
pid=$!
fail_unless await_temporary "$folder/before" -- "renamed folder: no temporary file appeared"
mv "$folder/before" "$folder/after"
wait "$pid"
status=$?
fail_unless [ $status = 0 ] -- "renamed folder: status $status"
fail_unless [ "$(ls -A "$folder/after")" = plot.ppm ] -- "renamed folder holds: $(ls -A "$folder/after")"
fail_unless [ "$(stat -c %s "$folder/after/plot.ppm")" = 108000017 ] -- "renamed folder: the picture is not whole"
rm -rf "$folder/after"

for signal in HUP INT TERM QUIT USR1 USR2; do
  echo "an older file" >"$folder/plot.ppm"
  "${command[@]}" --size 6000x6000 --ppm "$folder/plot.ppm" 2>"$folder/said" &
  pid=$!
  fail_unless await_temporary "$folder" -- "SIG$signal: no temporary file appeared"
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  expected=$((128 + $(kill -l "$signal")))
  fail_unless [ ! -s "$folder/said" ] -- "SIG$signal: said $(cat "$folder/said")"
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
