#!/usr/bin/env bash
# The manual page and the bash completion of morvena-cli know every option
# that its --help names, and the completion offers the values --format takes.
# An option added to the program and not to these fails here by name.
#
# Needs man and bash-completion; exits 77 (skipped) without them.
set -euo pipefail

cli=${1:?usage: docs_cover_options.sh path/to/morvena-cli path/to/morvena-cli.1 path/to/completion}
page=${2:?usage: docs_cover_options.sh path/to/morvena-cli path/to/morvena-cli.1 path/to/completion}
completion=${3:?usage: docs_cover_options.sh path/to/morvena-cli path/to/morvena-cli.1 path/to/completion}
readonly bash_completion=/usr/share/bash-completion/bash_completion
if ! command -v man >/dev/null || [[ ! -r $bash_completion ]]; then
  echo "skipped: man or bash-completion is not installed"
  exit 77
fi

# Option lines of --help start with two blanks and the option.
mapfile -t options < <("$cli" --help | grep -oE '^  --[a-z0-9-]+' | sed 's/^ *//')
((${#options[@]} >= 10)) || {
  echo "FAIL: found only ${#options[@]} options in morvena-cli --help" >&2
  exit 1
}

# The options the rendered page describes: the tag lines of its lists.
rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
mapfile -t described < <(grep -oE '^ {7}(-h, )?--[a-z0-9-]+' <<<"$rendered" | grep -oE -- '--[a-z0-9-]+')

# What the completion offers for a word and the words before it.
complete_words() {
  bash -c '
    source "$1"
    source "$2"
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _morvena_cli morvena-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"
  ' complete_words "$bash_completion" "$completion" morvena-cli "$@"
}
mapfile -t completed < <(complete_words --)

# Looked up in the shell's own tables: a pipe into `grep -q` would end at
# the first match and, with pipefail, fail the lookup whenever the writer
# was still writing (a SIGPIPE that comes or not with the timing).
declare -A is_described is_completed
for option in "${described[@]}"; do is_described[$option]=1; done
for option in "${completed[@]}"; do is_completed[$option]=1; done

failures=0
for option in "${options[@]}"; do
  if [[ -z ${is_described[$option]:-} ]]; then
    echo "FAIL: the manual page does not describe $option" >&2
    failures=$((failures + 1))
  fi
  if [[ -z ${is_completed[$option]:-} ]]; then
    echo "FAIL: the completion does not offer $option" >&2
    failures=$((failures + 1))
  fi
done

formats=$(complete_words --format '' | sort | paste -sd' ')
[[ $formats == "csv json" ]] || {
  echo "FAIL: after --format the completion offers '$formats', not 'csv json'" >&2
  failures=$((failures + 1))
}
prefixed=$(complete_words --fo | paste -sd' ')
[[ $prefixed == "--format" ]] || {
  echo "FAIL: --fo completes to '$prefixed', not --format" >&2
  failures=$((failures + 1))
}

((failures == 0)) || exit 1
echo "manual page and completion cover ${options[*]}"
