#!/usr/bin/env bash
# Runs a command with folders out of its sight: in a mount namespace of its
# own, each folder is covered by an empty read-only tmpfs, so nothing in it can
# be read, while the rest of the machine stays as it is. The command starts in
# / and should be given absolute paths.
#
# usage: out_of_sight.sh FOLDER... -- COMMAND [ARGUMENT]...
# As root it needs a mount namespace; otherwise a user namespace in which the
# caller is root. Fails when neither can be made.
set -euo pipefail

folders=()
while [[ $# -gt 0 && $1 != -- ]]; do
  folders+=("$(realpath "$1")")
  shift
done
[[ $# -ge 2 && $1 == -- ]] || {
  echo "usage: out_of_sight.sh FOLDER... -- COMMAND [ARGUMENT]..." >&2
  exit 2
}
shift

if [[ $(id -u) -eq 0 ]]; then
  namespace=(unshare --mount --propagation private)
else
  namespace=(unshare --user --map-root-user --mount --propagation private)
fi

# shellcheck disable=SC2016 # expanded by the inner shell
exec "${namespace[@]}" bash -c '
  set -euo pipefail
  count=$1
  shift
  for ((i = 0; i < count; i++)); do
    if [[ ! -e $1 ]]; then
      shift  # inside a folder already covered
      continue
    fi
    mount -t tmpfs -o ro,size=4k out-of-sight "$1"
    if [[ -n $(ls -A "$1") ]]; then
      echo "out_of_sight: $1 is still visible" >&2
      exit 1
    fi
    shift
  done
  cd /
  exec "$@"
' out_of_sight "${#folders[@]}" "${folders[@]}" "$@"
