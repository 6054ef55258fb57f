#!/usr/bin/env bash
# Installs BUILD_DIR into a scratch prefix, checks the installed files, and
# runs both programs from there with SOURCE_DIR and BUILD_DIR out of sight, so
# nothing they need may be looked up where they were built. A second install
# through DESTDIR lays down the same files below its staging root.
#
# Needs the desktop and packaging tools that scripts/install-deps installs;
# exits 77 (skipped) without them.
# usage: installed_tree.sh BUILD_DIR SOURCE_DIR APP_ID VERSION
set -euo pipefail

usage="usage: installed_tree.sh BUILD_DIR SOURCE_DIR APP_ID VERSION"
build=$(realpath "${1:?$usage}")
source=$(realpath "${2:?$usage}")
app_id=${3:?$usage}
version=${4:?$usage}
here=$(dirname "$(realpath "$0")")
for tool in desktop-file-validate appstreamcli man identify unshare Xvfb xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
bash "$here/installed_files.sh" "$work/prefix" "$app_id" "$version"

DESTDIR=$work/stage cmake --install "$build" --prefix /opt/morvena >"$work/stage.log" ||
  fail "cmake --install with DESTDIR: $(cat "$work/stage.log")"
diff <(cd "$work/prefix" && find . | sort) <(cd "$work/stage/opt/morvena" && find . | sort) >"$work/layout.diff" ||
  fail "the DESTDIR install lays down other files: $(cat "$work/layout.diff")"
echo "DESTDIR install: the same $(cd "$work/prefix" && find . -type f | wc -l) files below the staging root"

"$build/cli/morvena-cli" >"$work/expected.csv"
mkdir "$work/checks"
cp "$here/installed_programs.sh" "$here/out_of_sight.sh" "$here/../../scripts/lib/virtual_display.sh" "$work/checks/"
# The window's end-to-end test has run on this build in its own tree; the
# package's check runs it on the installed programs.
bash "$here/out_of_sight.sh" "$source" "$build" -- \
  bash "$work/checks/installed_programs.sh" "$work/prefix" "$app_id" "$work/expected.csv" \
  - "$work/checks/out_of_sight.sh"
