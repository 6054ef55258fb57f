#!/usr/bin/env bash
# The layering check on the real source tree and this build's link graph,
# which must pass; then on a small tree of a few files and targets under the
# real table, clean, and with one forbidden include, link or table line
# each, which must fail naming exactly that one.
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

# A model, a plot on the canvas interface, a canvas with its PNG layer
# inside its folder, the run, and both front ends, in their groups, with the
# includes and links the table allows.
make_fixture() {
  local tree=$1
  mkdir -p "$tree"/{cmake,core/model/tests,drawing/plot,drawing/canvas/png,core/run,frontends/app,frontends/cli}
  cp "$source/cmake/layers.txt" "$tree/cmake/"
  printf '#pragma once\n' >"$tree/core/model/pendulum.h"
  printf '#include "model/pendulum.h"\n' >"$tree/core/model/pendulum.cpp"
  printf '#pragma once\n' >"$tree/core/model/tests/fault_of.h"
  printf '#pragma once\n#include <cstdint>\n' >"$tree/drawing/canvas/canvas.h"
  printf '#include "canvas/canvas.h"\n#include "model/pendulum.h"\n' >"$tree/drawing/plot/unit2.cpp"
  printf '#pragma once\n#include "canvas/canvas.h"\n' >"$tree/drawing/canvas/image_canvas.h"
  printf '#include "canvas/image_canvas.h"\n' >"$tree/drawing/canvas/png/png_writer.cpp"
  printf '#include "plot/unit2.h"\n#include "model/pendulum.h"\n' >"$tree/core/run/run_pipeline.cpp"
  printf '#include <QtWidgets/QWidget>\n#include "run/run_pipeline.h"\n#include "canvas/png/png_writer.h"\n' \
    >"$tree/frontends/app/form1.cpp"
  printf '#include "run/run_pipeline.h"\n' >"$tree/frontends/cli/options.cpp"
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
  'plot includes the run above it|echo "#include \"run/run_pipeline.h\"" >>drawing/plot/unit2.cpp|drawing/plot/unit2.cpp:3: includes "run/run_pipeline.h": plot may not use run'
  'the window includes the command line|echo "#include \"cli/options.h\"" >>frontends/app/form1.cpp|frontends/app/form1.cpp:4: includes "cli/options.h": app may not use cli'
  'the canvas interface includes the plot|echo "#include \"plot/unit2.h\"" >>drawing/canvas/canvas.h|drawing/canvas/canvas.h:3: includes "plot/unit2.h": canvas/canvas.h may not use plot'
  'the canvas includes the plot beyond its interface|echo "#include \"plot/unit2.h\"" >>drawing/canvas/image_canvas.h|drawing/canvas/image_canvas.h:3: includes "plot/unit2.h": canvas may not use plot'
  'the canvas includes its PNG layer|echo "#include \"canvas/png/png_writer.h\"" >>drawing/canvas/image_canvas.h|drawing/canvas/image_canvas.h:3: includes "canvas/png/png_writer.h": canvas may not use canvas/png'
  'the model includes a test helper|echo "#include \"model/tests/fault_of.h\"" >>core/model/pendulum.cpp|core/model/pendulum.cpp:2: includes "model/tests/fault_of.h": only tests and benchmarks may include test helpers'
  'a folder the table does not know|mkdir core/viewer && echo "#include \"run/run_pipeline.h\"" >core/viewer/main.cpp|core/viewer/main.cpp: the folder viewer has no line in'
  'the canvas links its PNG layer|printf "LINK_LIBRARIES\tmorvena_canvas\tmorvena_png\n" >>link-graph.tsv|target morvena_canvas (canvas) links morvena_png: canvas may not use canvas/png'
  'the window links the command line|printf "LINK_LIBRARIES\tmorvena_window\tmorvena_cli_core\n" >>link-graph.tsv|target morvena_window (app) links morvena_cli_core: app may not use cli'
  'the canvas links FreeType where linked statically|printf "INTERFACE_LINK_LIBRARIES\tmorvena_canvas\t%s\n" "$static_freetype" >>link-graph.tsv|target morvena_canvas (canvas) links Freetype::Freetype: canvas may not use freetype'
  'the canvas links libpng|printf "LINK_LIBRARIES\tmorvena_canvas\tPNG::PNG\n" >>link-graph.tsv|target morvena_canvas (canvas) links PNG::PNG: canvas may not use png'
  'the command line links Qt|printf "LINK_LIBRARIES\tmorvena_cli_core\tQt6::Gui\n" >>link-graph.tsv|target morvena_cli_core (cli) links Qt6::Gui: cli may not use qt'
  'a library the table does not name|printf "LINK_LIBRARIES\tmorvena_plot\tcairo\n" >>link-graph.tsv|target morvena_plot (plot) links cairo: no target of this build and no library of'
  'a table that lets the window use the command line|sed -i "s/^app: run /app: cli run /" cmake/layers.txt|'"'"'app never: cli'"'"', yet the table lets app use cli'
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
