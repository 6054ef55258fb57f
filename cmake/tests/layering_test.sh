#!/usr/bin/env bash
# A target that includes a header of a library it does not link must fail to
# compile, and for that reason alone. Usage: layering_test.sh BUILD_DIR
set -uo pipefail
output=$(cmake --build "$1" --target morvena_layering_probe 2>&1)
status=$?
if ((status == 0)); then
  echo "the probe compiled: a target can reach headers of libraries it does not link" >&2
  exit 1
fi
# GCC and clang (the WebAssembly build's compiler) say it each their own way.
if ! grep -Eq "plot/unit2.h(: No such file or directory|' file not found)" <<<"$output"; then
  echo "the probe failed for another reason than the unreachable header:" >&2
  echo "$output" >&2
  exit 1
fi
echo "the probe failed to compile as it should: plot/unit2.h is out of the model's reach"
