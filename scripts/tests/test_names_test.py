#!/usr/bin/python3
"""Every test of a build is named by its case, the same from build to build.

A name that carries a parameter's raw bytes or an address changes when the
code moves, so `ctest --rerun-failed` and CTest's record of each test's cost
lose the test; a bare index (`Suite.Test/3`) says nothing of the case. The
test reads the build's CTest names and each GoogleTest program's own list
(`--gtest_list_tests`, whose comments print each case's parameter), and
fails on either. It first shows that the check catches each kind.

Usage: test_names_test.py BUILD_DIR
"""
import json
import re
import subprocess
import sys

UNSTABLE = [
    (re.compile(r"\d+-byte object <"), "a parameter's raw bytes"),
    (re.compile(r"0x[0-9a-fA-F]{6,}"), "an address"),
    (re.compile(r"pointing to"), "an address"),
    (re.compile(r"GetParam\(\)|TypeParam ="), "a parameter printed into the name"),
]
BARE_INDEX = re.compile(r"/\d+$")


def faults(name):
    """What is wrong with a CTest name, if anything."""
    found = [what for pattern, what in UNSTABLE if pattern.search(name)]
    if BARE_INDEX.search(name):
        found.append("a bare index instead of the case's name")
    return found


def listing_faults(line):
    """What is wrong with a line of --gtest_list_tests: a parameter printed
    as bytes or as an address."""
    return [what for pattern, what in UNSTABLE[:3] if pattern.search(line)]


def main(build):
    failures = 0
    # The check itself: each kind of unstable name is caught, a good one passes.
    for planted in ["Times/Sampled.Joins/first_sample  # GetParam() = 48-byte object <5D-52 12-40>",
                    "Labels/TextOutTest.Fills/0x55d4c1a2b3c0 pointing to \"-1.3\"", "ClosedForms/EqualMasses.Slow/2"]:
        if not faults(planted):
            print(f"the check passes an unstable name: {planted}")
            failures += 1
    if faults("Displacements/RodAngle.FollowsTheDisplacement/half_the_rod") or \
            faults("ExtendedArithmeticTest.Store<morvena::NativeExtended>"):
        print("the check fails a good name")
        failures += 1

    shown = json.loads(subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], capture_output=True,
                                      check=True, text=True).stdout)
    programs = set()
    for test in shown["tests"]:
        for what in faults(test["name"]):
            print(f"{test['name']}: {what}")
            failures += 1
        command = test.get("command", [])
        if any(argument.startswith("--gtest_filter=") for argument in command):
            programs.add(command[0])
    if not programs:
        print(f"no GoogleTest program found in {build}")
        failures += 1
    for program in sorted(programs):
        listing = subprocess.run([program, "--gtest_list_tests"], capture_output=True, check=True, text=True).stdout
        for line in listing.splitlines():
            for what in listing_faults(line):
                print(f"{program}: {line.strip()}: {what} (the case needs a PrintTo)")
                failures += 1
    print(f"{len(shown['tests'])} test names and the lists of {len(programs)} GoogleTest programs: "
          f"{failures} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
