#!/usr/bin/env bash
# The layering check on this build's link graph, which must pass; then on a
# small link graph of a few targets under the real table, clean, and with
# one forbidden link or table line each, which must fail naming exactly that
# one. (The includes are the compiler's: cmake/tests/include_roots_test.py.)
#
# usage: check_layering_test.sh LINK_GRAPH
set -euo pipefail

graph=${1:?usage: check_layering_test.sh LINK_GRAPH}
source=$(cd "$(dirname "$0")/../.." && pwd)
check=$source/scripts/check-layering
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

python3 "$check" "$graph" >"$work/out.txt" 2>&1 || fail "the real tree breaks its layers: $(cat "$work/out.txt")"
echo "real tree: $(cat "$work/out.txt")"

# A model, a plot on the canvas interface, a canvas with its PNG layer and
# its glyphs inside its folder, the run, and both front ends, in their
# groups, with the links the table allows.
make_fixture() {
  local tree=$1
  mkdir -p "$tree/cmake"
  cp "$source/cmake/layers.txt" "$tree/cmake/"
  {
    target() { printf 'target\t%s\t%s\t%s\n' "$1" "$2" "$tree/$3"; }
    item() { printf '%s\t%s\t%s\n' "$1" "$2" "$3"; }
    target morvena_model STATIC_LIBRARY core/model
    item SOURCES morvena_model pendulum.cpp
    item MORVENA_PUBLISHED morvena_model model
    target morvena_canvas_interface INTERFACE_LIBRARY .
    item MORVENA_PUBLISHED morvena_canvas_interface canvas/canvas.h
    target morvena_plot STATIC_LIBRARY drawing/plot
    item SOURCES morvena_plot unit2.cpp
    item LINK_LIBRARIES morvena_plot morvena_model
    item LINK_LIBRARIES morvena_plot morvena_canvas_interface
    target morvena_canvas STATIC_LIBRARY drawing/canvas
    item MORVENA_PUBLISHED morvena_canvas canvas
    item LINK_LIBRARIES morvena_canvas morvena_canvas_interface
    target morvena_program_glyphs STATIC_LIBRARY drawing/canvas/glyphs
    item SOURCES morvena_program_glyphs glyph_table_source.cpp
    item MORVENA_PUBLISHED morvena_program_glyphs canvas/glyphs
    target morvena_freetype_glyphs STATIC_LIBRARY drawing/canvas/glyphs
    item SOURCES morvena_freetype_glyphs tools/freetype_glyph_source.cpp
    item MORVENA_PUBLISHED morvena_freetype_glyphs canvas/glyphs/tools/freetype_glyph_source.h
    item LINK_LIBRARIES morvena_freetype_glyphs Freetype::Freetype
    target morvena_png STATIC_LIBRARY drawing/canvas/png
    item SOURCES morvena_png png_writer.cpp
    item MORVENA_PUBLISHED morvena_png canvas/png
    item LINK_LIBRARIES morvena_png morvena_canvas
    item LINK_LIBRARIES morvena_png PNG::PNG
    target morvena_run STATIC_LIBRARY core/run
    item SOURCES morvena_run run_pipeline.cpp
    item LINK_LIBRARIES morvena_run morvena_plot
    target morvena_window STATIC_LIBRARY frontends/app
    item SOURCES morvena_window form1.cpp
    item LINK_LIBRARIES morvena_window Qt6::Widgets
    item LINK_LIBRARIES morvena_window morvena_run
    item LINK_LIBRARIES morvena_window morvena_canvas
    item LINK_LIBRARIES morvena_window morvena_png
    item LINK_LIBRARIES morvena_window morvena_program_glyphs
    target morvena_cli_core STATIC_LIBRARY frontends/cli
    item SOURCES morvena_cli_core options.cpp
    item LINK_LIBRARIES morvena_cli_core morvena_run
  } >"$tree/link-graph.tsv"
}

make_fixture "$work/clean"
python3 "$check" --source "$work/clean" "$work/clean/link-graph.tsv" >"$work/out.txt" 2>&1 ||
  fail "the clean fixture fails: $(cat "$work/out.txt")"

static_freetype='$<LINK_ONLY:$<$<NOT:$<BOOL:$<TARGET_PROPERTY:MORVENA_STATIC_DEPS>>>:Freetype::Freetype>>'
# name | change, run in the fixture's folder | the one message expected
cases=(
  'the canvas links its PNG layer|printf "LINK_LIBRARIES\tmorvena_canvas\tmorvena_png\n" >>link-graph.tsv|target morvena_canvas (canvas) links morvena_png: canvas may not use canvas/png'
  'the plot links the run above it|printf "LINK_LIBRARIES\tmorvena_plot\tmorvena_run\n" >>link-graph.tsv|target morvena_plot (plot) links morvena_run: plot may not use run'
  'the window links the command line|printf "LINK_LIBRARIES\tmorvena_window\tmorvena_cli_core\n" >>link-graph.tsv|target morvena_window (app) links morvena_cli_core: app may not use cli'
  'the window links the build'"'"'s FreeType renderer|printf "LINK_LIBRARIES\tmorvena_window\tmorvena_freetype_glyphs\n" >>link-graph.tsv|target morvena_window (app) links morvena_freetype_glyphs: app may not use canvas/glyphs/tools'
  'the glyphs link FreeType|printf "LINK_LIBRARIES\tmorvena_program_glyphs\tFreetype::Freetype\n" >>link-graph.tsv|target morvena_program_glyphs (canvas/glyphs) links Freetype::Freetype: canvas/glyphs may not use freetype'
  'the canvas links FreeType where linked statically|printf "INTERFACE_LINK_LIBRARIES\tmorvena_canvas\t%s\n" "$static_freetype" >>link-graph.tsv|target morvena_canvas (canvas) links Freetype::Freetype: canvas may not use freetype'
  'the canvas links libpng|printf "LINK_LIBRARIES\tmorvena_canvas\tPNG::PNG\n" >>link-graph.tsv|target morvena_canvas (canvas) links PNG::PNG: canvas may not use png'
  'the command line links Qt|printf "LINK_LIBRARIES\tmorvena_cli_core\tQt6::Gui\n" >>link-graph.tsv|target morvena_cli_core (cli) links Qt6::Gui: cli may not use qt'
  'a library the table does not name|printf "LINK_LIBRARIES\tmorvena_plot\tcairo\n" >>link-graph.tsv|target morvena_plot (plot) links cairo: no target of this build and no library of'
  'a folder the table does not know|printf "target\tmorvena_viewer\tSTATIC_LIBRARY\t%s\nSOURCES\tmorvena_viewer\tmain.cpp\nLINK_LIBRARIES\tmorvena_viewer\tmorvena_run\n" "$PWD/core/viewer" >>link-graph.tsv|target morvena_viewer: its folder viewer has no line in'
  'a table that lets the window use the command line|sed -i "s/^app: run /app: cli run /" cmake/layers.txt|'"'"'app never: cli freetype fontconfig'"'"', yet the table lets app use cli'
)
for case in "${cases[@]}"; do
  IFS='|' read -r name change expected <<<"$case"
  tree=$work/case
  rm -rf "$tree"
  make_fixture "$tree"
  (cd "$tree" && eval "$change")
  if python3 "$check" --source "$tree" "$tree/link-graph.tsv" >"$work/out.txt" 2>&1; then
    fail "$name: the check passes"
  fi
  grep -qF -- "$expected" "$work/out.txt" || fail "$name: the check does not say '$expected': $(cat "$work/out.txt")"
  (($(grep -c '^check-layering:' "$work/out.txt") == 1)) || fail "$name: the check names more than the one fault: $(cat "$work/out.txt")"
  echo "$name: fails with $(cat "$work/out.txt")"
done
