#!/usr/bin/env bash
# What differs on Windows, checked through the real morvena-cli.exe under
# Wine against the native program (scripts/test-windows runs it):
#   standard output in binary mode (--png - and --ppm - through the shell),
#   --help, --version, a usage error and a fault with their statuses,
#   the readable report,
#   a batch with CRLF line ends and with a byte-order mark,
#   files named in Greek and Chinese written, replaced and named in a message,
#   two pictures refused when their names differ only in case (beyond a-z),
#   or in trailing dots and blanks, and the names of devices refused,
#   standard output and input by any name and their failures as on Linux,
#   Ctrl-C during a long batch,
#   a set of two interrupted by Ctrl-C: no temporary file, the old files kept.
# Usage: windows_checks.sh FOLDER NATIVE_CLI WINDOWS_CLI...  (programs by absolute path)
set -euo pipefail
folder=$(realpath -m "$1") native=$2
shift 2
windows=("$@")
rm -rf "$folder"
mkdir -p "$folder/native" "$folder/windows"
failures=0
fail() {
  echo "windows check failed: $*" >&2
  failures=$((failures + 1))
}

# run SIDE NAME ARGUMENT...: the side's program in its own folder, with
# NAME.out, NAME.err and NAME.status beside; standard input from NAME.in
# where there is one.
run() {
  local side=$1 name=$2
  shift 2
  local program=("$native")
  [[ $side == windows ]] && program=("${windows[@]}")
  local input=/dev/null
  [[ -f $folder/$name.in ]] && input=$folder/$name.in
  local status=0
  (cd "$folder/$side" && "${program[@]}" "$@" <"$input" >"$name.out" 2>"$name.err") || status=$?
  echo "$status" >"$folder/$side/$name.status"
}

# both NAME ARGUMENT...: the same command line on both sides, outputs equal.
both() {
  local name=$1
  run native "$@"
  run windows "$@"
  local part
  for part in out err status; do
    cmp -s "$folder/native/$name.$part" "$folder/windows/$name.$part" ||
      fail "$name: standard ${part/out/output} differs from Linux's ($folder/{native,windows}/$name.$part)"
  done
}

# Pictures on standard output: the very bytes of Linux's, which the shell
# wrote to a file unchanged.
both png-stdout --png -
both ppm-stdout --x2 -5 --ppm - --size 30x20
[[ $(head -c 8 "$folder/windows/png-stdout.out" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
  fail "--png - did not write a PNG signature"
# The texts and statuses a user sees.
both help --help
both version --version
both usage-error --k
both fault --l 0
both csv --format csv
# The readable report, whose figures printf writes (MinGW-w64's own printf,
# as glibc's), for the default run, a step past the stable limit and k = 0.
both report --report
both report-unstable --t 366 --report
both report-no-spring --k 0 --report

# A batch as a Windows editor saves it: CRLF line ends, and a byte-order mark.
printf '10 1000 1000 100 5 0 0 0 100\r\n10 1000 1000 0 5 0 0 0 100\r\n1 2 3\r\n' >"$folder/batch-crlf.in"
printf '\xef\xbb\xbf10 1000 1000 100 5 0 0 0 100\r\n' >"$folder/batch-bom.in"
printf '10 1000 1000 100 5 0 0 0 100\n10 1000 1000 0 5 0 0 0 100\n1 2 3\n' >"$folder/batch-lf.in"
both batch-crlf --batch
both batch-bom --batch
both batch-lf --batch
cmp -s "$folder/windows/batch-crlf.out" "$folder/windows/batch-lf.out" ||
  fail "a batch with CRLF line ends gives other results than with LF"

# Names outside the ANSI code page, written and then replaced.
greek=$'\xce\xb5\xce\xba\xcf\x81\xce\xb5\xce\xbc\xce\xad\xcf\x82.png'  # εκρεμές.png
chinese=$'\xe6\x91\x86\xe9\x94\xa4.svg'                                # 摆锤.svg
mkdir -p "$folder/windows/names"
for x2 in 0 -5; do
  run windows names-$x2 --x2 "$x2" --png "names/$greek" --svg "names/$chinese"
  run native names-$x2 --x2 "$x2" --png "plot-$x2.png" --svg "plot-$x2.svg"
  [[ $(cat "$folder/windows/names-$x2.status") == 0 ]] || fail "writing $greek and $chinese: $(cat "$folder/windows/names-$x2.err")"
  cmp -s "$folder/windows/names/$greek" "$folder/native/plot-$x2.png" || fail "$greek (--x2 $x2) differs from Linux's picture"
  cmp -s "$folder/windows/names/$chinese" "$folder/native/plot-$x2.svg" || fail "$chinese (--x2 $x2) differs from Linux's picture"
done
listing=$(cd "$folder/windows/names" && ls -A)
[[ $listing == "$(printf '%s\n' "$greek" "$chinese" | LC_ALL=C sort)" || $listing == "$(printf '%s\n' "$chinese" "$greek")" ]] ||
  fail "the folder holds other files than the two pictures: $listing"
both name-in-message --png "missing/$greek"
echo a file >"$folder/native/a-file"
echo a file >"$folder/windows/a-file"
both not-a-folder --svg a-file/plot.svg
# Two names that Windows takes for one file, as Linux answers one name twice.
run windows one-file-two-cases --png plot.png --svg PLOT.png
[[ $(cat "$folder/windows/one-file-two-cases.status") == 2 &&
  $(cat "$folder/windows/one-file-two-cases.err") == *"--png and --svg cannot both write 'plot.png'"* ]] ||
  fail "--png plot.png --svg PLOT.png: $(cat "$folder/windows/one-file-two-cases.err")"

# Names that Windows resolves to one file (trailing dots and blanks, case
# beyond a-z), and names Windows keeps for devices: refused, nothing written.
mkdir -p "$folder/windows/resolved"
for pair in "x.svg|x.svg." "x.svg|x.svg " "$(printf '\xcf\x80').png|$(printf '\xce\xa0').png"; do
  first=${pair%|*} second=${pair#*|}
  run windows resolved-name --svg "resolved/$first" --ppm "resolved/$second"
  [[ $(cat "$folder/windows/resolved-name.status") == 2 &&
    $(cat "$folder/windows/resolved-name.err") == "morvena-cli: --svg and --ppm cannot both write 'resolved/$first' (see morvena-cli --help)" ]] ||
    fail "--svg '$first' --ppm '$second': $(cat "$folder/windows/resolved-name.err")"
done
for name in aux.png COM1.svg nul.svg "nul .svg" "lpt9.ppm"; do
  run windows reserved-name --svg "resolved/$name"
  [[ $(cat "$folder/windows/reserved-name.status") == 2 &&
    $(cat "$folder/windows/reserved-name.err") == "morvena-cli: cannot write SVG file \"resolved/$name\": a name Windows keeps for the device "* ]] ||
    fail "--svg '$name': $(cat "$folder/windows/reserved-name.err")"
done
[[ -z $(ls -A "$folder/windows/resolved") ]] || fail "refused names left: $(ls -A "$folder/windows/resolved")"

# Standard output and input by any name, and the failures of standard
# output, as on Linux: each command line's status, messages and files on
# both sides.
for side in native windows; do
  echo old >"$folder/$side/F"
  ln -sf F "$folder/$side/L"
  echo old >"$folder/$side/in.svg"
done
# streams SIDE NAME SHELL-COMMAND: the command in the side's folder, $CLI
# its program; what it wrote to F and in.svg kept beside its outputs.
streams() {
  local side=$1 name=$2 command=$3 status=0
  local program=("$native")
  [[ $side == windows ]] && program=("${windows[@]}")
  (cd "$folder/$side" && CLI="${program[*]}" bash -c "$command" >"$name.out" 2>"$name.err") || status=$?
  echo "$status" >"$folder/$side/$name.status"
  cat "$folder/$side/F" "$folder/$side/in.svg" >"$folder/$side/$name.files"
}
index=0
for command in 'echo old >F && $CLI --format json --svg F >F' 'echo old >F && $CLI --report --ppm F >>F' \
  'echo old >F && $CLI --format csv --svg L >F' 'echo old >F && $CLI --format csv --svg /dev/stdout >F' \
  '$CLI --svg in.svg <in.svg' '$CLI --svg /dev/stdin <in.svg' '$CLI --svg - --ppm /dev/stdout >F' \
  '$CLI --format json >&-' '$CLI --format json >/dev/full' '$CLI --png plot.png --ppm /dev/stdout >/dev/full' \
  'trap "" PIPE; yes "10 1000 1000 100 5 0 0 0 100" 2>/dev/null | head -50000 | $CLI --batch | head -1 >/dev/null; exit ${PIPESTATUS[2]}' \
  "\$CLI --svg $(printf 'a%.0s' $(seq 256))" 'ln -sf loop loop && $CLI --svg loop' \
  "\$CLI --svg '$(printf 'x\xe2\x80\xaey')/a.svg'"; do
  index=$((index + 1))
  streams native "streams-$index" "$command"
  streams windows "streams-$index" "$command"
  for part in err status files; do
    cmp -s "$folder/native/streams-$index.$part" "$folder/windows/streams-$index.$part" ||
      fail "$command: its ${part} differ from Linux's ($folder/{native,windows}/streams-$index.$part)"
  done
done
[[ ! -e $folder/windows/plot.png ]] || fail "a failed standard output left plot.png"
rm -f "$folder"/{native,windows}/loop

# Ctrl-C during a long batch ends the run as interrupted, not as a success.
head -200000 < <(yes "10 1000 1000 100 5 0 0 0 100") >"$folder/long-batch.in"
(cd "$folder/windows" && exec "${windows[@]}" --batch <"$folder/long-batch.in" >long-batch.out 2>/dev/null) &
pid=$!
for _ in $(seq 1 1000); do
  [[ -s $folder/windows/long-batch.out ]] && break
  sleep 0.01
done
kill -INT "$pid"
status=0
wait "$pid" || status=$?
((status == 0x3A)) || fail "Ctrl-C during a batch: status $status, not 58 (0xC000013A)"

# Ctrl-C while a set of two pictures is being written (a small SVG, staged
# first, and 300 MB of PPM, flushed to the disk before the renames): both
# temporaries go, both old files stay, and the status says the program was
# interrupted (Windows' STATUS_CONTROL_C_EXIT, 0xC000013A, of which a shell
# sees the low byte). Wine turns the SIGINT into the console's Ctrl-C event.
interrupted=$folder/windows/interrupted
mkdir -p "$interrupted"
echo old >"$interrupted/big.ppm"
echo old >"$interrupted/small.svg"
(cd "$interrupted" && exec "${windows[@]}" --size 10000x10000 --svg small.svg --ppm big.ppm 2>/dev/null) &
pid=$!
# Both temporaries there: the SVG's is complete and the PPM's is being written.
temporaries() { compgen -G "$interrupted/.morvena-*" | wc -l; }
for _ in $(seq 1 1000); do
  (($(temporaries) >= 2)) && break
  sleep 0.01
done
if (($(temporaries) < 2)); then
  fail "no two temporary files appeared while writing small.svg and big.ppm"
fi
kill -INT "$pid"
status=0
wait "$pid" || status=$?
leftover=$(cd "$interrupted" && ls -A)
[[ $leftover == $'big.ppm\nsmall.svg' ]] || fail "after Ctrl-C the folder holds: $leftover"
[[ $(cat "$interrupted/big.ppm") == old && $(cat "$interrupted/small.svg") == old ]] ||
  fail "after Ctrl-C big.ppm or small.svg is not the old file"
((status == 0x3A)) || fail "after Ctrl-C the status is $status, not 58 (0xC000013A)"

if ((failures > 0)); then
  exit 1
fi
echo "   binary standard output, texts and statuses, CRLF and BOM batches, Greek and Chinese names, one name in two cases or with trailing dots, device names, standard streams by any name, Ctrl-C on a batch and on a set: as on Linux"
