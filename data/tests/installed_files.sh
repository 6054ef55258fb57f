#!/usr/bin/env bash
# The files an install puts under PREFIX, checked with the desktop's own
# tools: both programs (with no library search path of their own), the
# desktop entry and the AppStream metainfo (both valid, the metainfo's newest
# release the version of the build), the icon as SVG and at every fixed size
# (each render as big as its folder says), both manual pages (rendered at 80
# columns without a single warning) and the completion.
#
# usage: installed_files.sh PREFIX APP_ID VERSION
set -euo pipefail

prefix=${1:?usage: installed_files.sh PREFIX APP_ID VERSION}
app_id=${2:?usage: installed_files.sh PREFIX APP_ID VERSION}
version=${3:?usage: installed_files.sh PREFIX APP_ID VERSION}
readonly icon_sizes=(16 22 24 32 48 64 128 256)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
expected=(
  "$prefix/bin/morvena"
  "$prefix/bin/morvena-cli"
  "$desktop"
  "$metainfo"
  "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"
  "$prefix/share/man/man1/morvena.1.gz"
  "$prefix/share/man/man1/morvena-cli.1.gz"
  "$prefix/share/bash-completion/completions/morvena-cli"
)
for size in "${icon_sizes[@]}"; do
  expected+=("$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
for file in "${expected[@]}"; do
  [[ -s $file ]] || fail "not installed: ${file#"$prefix"/}"
done
for program in morvena morvena-cli; do
  [[ -x $prefix/bin/$program ]] || fail "bin/$program is not executable"
  # Everything they link is where the system's loader looks.
  search_path=$(readelf -d "$prefix/bin/$program" | grep -E '\((RPATH|RUNPATH)\)' || true)
  [[ -z $search_path ]] || fail "bin/$program carries a library search path: $search_path"
done
for size in "${icon_sizes[@]}"; do
  actual=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png")
  [[ $actual == "${size}x$size" ]] || fail "the ${size}x$size icon is $actual"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry's icon is not $app_id"
grep -qx "Exec=morvena" "$desktop" || fail "the desktop entry does not start morvena"

appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
newest=$(grep -m 1 -oE '<release version="[^"]+"' "$metainfo" | cut -d'"' -f2)
[[ $newest == "$version" ]] || fail "the metainfo's newest release is '$newest', the build is $version"

for page in morvena morvena-cli; do
  file=$prefix/share/man/man1/$page.1.gz
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man warns about $page.1: $warnings"
  # Read whole before it is searched: `grep -q` would stop reading at the
  # match, and man, still writing, would fail the pipeline now and then.
  rendered=$(MANWIDTH=80 man -l "$file" 2>/dev/null)
  [[ $rendered == *"morvena $version"* ]] || fail "$page.1 does not name morvena $version"
done
echo "installed files present and valid: desktop entry, metainfo, $((${#icon_sizes[@]} + 1)) icons, 2 manual pages, completion"
