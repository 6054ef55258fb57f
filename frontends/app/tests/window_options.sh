#!/usr/bin/env bash
# The window program answers --help and --version itself, with no display and
# no window: its own name and the version morvena-cli --version names, a
# short usage for --help, status 0 and nothing on standard error. A bad value
# of one of the nine field options is a usage error in one line, as
# morvena-cli says it, before any display is asked for; so is an argument
# that is neither one of ours nor one of Qt's, once Qt has taken its own.
set -uo pipefail

program=${1:?usage: window_options.sh path/to/morvena path/to/morvena-cli}
cli=${2:?usage: window_options.sh path/to/morvena path/to/morvena-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# No display of any kind: a window could not open, and Qt would fail.
answer() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" "$@" >"$work/out" 2>"$work/err"; }

"$cli" --version >"$work/cli-version" || fail "morvena-cli --version failed"
# "morvena-cli 0.1.0" there is "morvena 0.1.0" here.
read -r cli_name version <"$work/cli-version"
[[ $cli_name == morvena-cli && -n $version ]] || fail "morvena-cli --version printed '$(cat "$work/cli-version")'"
printf 'morvena %s\n' "$version" >"$work/expected-version"

answer --version
status=$?
[[ $status -eq 0 ]] || fail "--version: exit status $status: $(cat "$work/err")"
[[ ! -s $work/err ]] || fail "--version wrote to standard error: $(cat "$work/err")"
cmp -s "$work/out" "$work/expected-version" || fail "--version printed '$(cat "$work/out")', not '$(cat "$work/expected-version")'"

# Among Qt's own options as well.
answer -platform offscreen --version
status=$?
[[ $status -eq 0 ]] && cmp -s "$work/out" "$work/expected-version" || fail "-platform offscreen --version: status $status"

answer --help
status=$?
[[ $status -eq 0 ]] || fail "--help: exit status $status: $(cat "$work/err")"
[[ ! -s $work/err ]] || fail "--help wrote to standard error: $(cat "$work/err")"
head -n 1 "$work/out" | grep -q '^Usage: morvena ' || fail "--help does not start with a usage line: $(head -n 1 "$work/out")"
for option in --help --version; do
  grep -q -- "^  $option " "$work/out" || fail "--help does not list $option"
done
lines=$(wc -l <"$work/out")
((lines <= 15)) || fail "--help is $lines lines long, not short"

grep -q -- "^  --k N, --m1 N, --m2 N, --l N, --x1 N, --v1 N, --x2 N, --v2 N, --t N$" "$work/out" ||
  fail "--help does not list the nine field options"

for bad in "--x2 abc" "--t=2147483648" "--k"; do
  # shellcheck disable=SC2086 # the words of the case are the arguments
  answer --k 25 $bad
  status=$?
  # shellcheck disable=SC2086
  "$cli" --k 25 $bad >/dev/null 2>"$work/cli-err"
  [[ $status -eq 2 ]] || fail "$bad: exit status $status"
  [[ ! -s $work/out ]] || fail "$bad: wrote to standard output: $(cat "$work/out")"
  [[ $(cat "$work/err") == "$(sed 's/morvena-cli/morvena/g' "$work/cli-err")" ]] ||
    fail "$bad: said '$(cat "$work/err")', morvena-cli '$(cat "$work/cli-err")'"
done

# What is neither ours nor Qt's is refused in one line with status 2, once Qt
# has taken its own options (-style here), before any window opens.
mkdir -m 700 "$work/runtime"
for bad in "--kk 25:unknown option '--kk'" "-k 25:unknown option '-k'" "--k 25 7:unexpected argument '7'" \
  "-style Fusion --kk 1:unknown option '--kk'"; do
  arguments=${bad%%:*}
  # shellcheck disable=SC2086 # the words of the case are the arguments
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" timeout 10 "$program" -platform offscreen \
    $arguments >"$work/out" 2>"$work/err"
  status=$?
  [[ $status -eq 2 ]] || fail "$arguments: exit status $status"
  [[ ! -s $work/out ]] || fail "$arguments: wrote to standard output: $(cat "$work/out")"
  [[ $(cat "$work/err") == "morvena: ${bad#*:} (see morvena --help)" ]] ||
    fail "$arguments: said '$(cat "$work/err")'"
done

# An answer that cannot be written is an error.
env -u DISPLAY timeout 10 "$program" --version >/dev/full 2>"$work/err"
status=$?
[[ $status -eq 2 ]] || fail "--version to a full device: exit status $status"

if ((failures > 0)); then
  exit 1
fi
echo "--version: $(cat "$work/expected-version")"
