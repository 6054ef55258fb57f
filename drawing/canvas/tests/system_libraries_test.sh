#!/usr/bin/env bash
# The pixel canvas with the glyph table draws text, and the program that
# does so needs no font, font-finding, PNG or compression library.
# Usage: system_libraries_test.sh PROBE
set -uo pipefail
probe=$1
if ! "$probe"; then
  echo "the probe drew no text from the glyph table" >&2
  exit 1
fi
needed=$(readelf -d "$probe" | grep NEEDED) || true
if grep -Ei 'freetype|fontconfig|png|libz\.' <<<"$needed"; then
  echo "the canvas with the glyph table links the system libraries above" >&2
  exit 1
fi
echo "the canvas draws text from the glyph table, and its program needs only:"
echo "$needed"
