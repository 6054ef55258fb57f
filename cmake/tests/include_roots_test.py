#!/usr/bin/python3
"""A library's code sees the headers of exactly what it links
(cmake/MorvenaHeaders.cmake). Each case takes one file of the tree, adds
one include at its end, and compiles the copy with the very command the
build compiles the file with (compile_commands.json): an include of a
library the file's target does not link must fail as a missing header, and
one of a library it links must compile.

usage: include_roots_test.py BUILD_DIR SOURCE_DIR
"""

import json
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

# file | header included at its end | "compiles" or "missing"
CASES = [
    # The model, at the bottom, sees no front end.
    ("core/model/fault.cpp", "cli/options.h", "missing"),
    ("core/model/fault.cpp", "model/pendulum.h", "compiles"),
    # The plot sits below the run; the canvas sees only the canvas interface,
    # not the plot, and not the PNG layer inside its own folder.
    ("drawing/plot/unit2.cpp", "run/run_pipeline.h", "missing"),
    ("drawing/canvas/image_canvas.cpp", "plot/unit2.h", "missing"),
    ("drawing/canvas/image_canvas.cpp", "canvas/png/png_writer.h", "missing"),
    ("drawing/canvas/image_canvas.cpp", "canvas/canvas.h", "compiles"),
    # The window never sees the command line, which sees the run it links.
    ("frontends/app/form1.cpp", "cli/options.h", "missing"),
    ("frontends/cli/options.cpp", "run/run_pipeline.h", "compiles"),
    # The session draws through the canvas interface only.
    ("core/session/window_session.cpp", "canvas/image_canvas.h", "missing"),
    # A test helper is for tests only.
    ("core/run/run_pipeline.cpp", "model/tests/fault_of.h", "missing"),
]


def compile_command(database, source):
    """The build's command for SOURCE as a list, less its output and
    dependency files, and the folder it runs in."""
    for entry in database:
        if Path(entry["file"]).resolve() == source.resolve():
            words = shlex.split(entry["command"])
            kept, skip = [], False
            for word in words:
                if skip:
                    skip = False
                    continue
                if word in ("-o", "-MF", "-MT", "-MQ"):
                    skip = True
                    continue
                if word in ("-MD", "-MMD", "-c"):
                    continue
                kept.append(word)
            return kept, entry["directory"]
    raise LookupError(f"{source} is not in the build's compile_commands.json")


def main():
    build, source = Path(sys.argv[1]), Path(sys.argv[2])
    database = json.loads((build / "compile_commands.json").read_text(encoding="utf-8"))
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for number, (file, header, expected) in enumerate(CASES):
            original = source / file
            words, directory = compile_command(database, original)
            copy = Path(work) / f"{number}_{original.name}"
            copy.write_text(original.read_text(encoding="utf-8") + f'\n#include "{header}"\n', encoding="utf-8")
            words = [str(copy) if Path(directory, word).resolve() == original.resolve() else word for word in words]
            result = subprocess.run(words + ["-fsyntax-only"], cwd=directory, capture_output=True, text=True)
            missing = f"{header}: No such file or directory" in result.stderr
            if expected == "compiles":
                verdict = result.returncode == 0
                seen = "compiles" if verdict else f"fails:\n{result.stderr}"
            else:
                verdict = result.returncode != 0 and missing
                seen = "fails: missing header" if verdict else (
                    "compiles" if result.returncode == 0 else f"fails otherwise:\n{result.stderr}")
            print(f"{file} + \"{header}\": expected {expected}, {seen}")
            failures += 0 if verdict else 1
    if failures:
        print(f"FAIL: {failures} of {len(CASES)} cases", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
