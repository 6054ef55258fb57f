#!/usr/bin/env python3
"""Holds the analysis of the fixed runs from another build to this machine's.

The model's numbers, texts, faults and pixels are the same bits everywhere.
The analysis is double-double arithmetic on the doubles' own operations
(core/analysis/double_double.h), the same bits on every processor too, but
for the few figures that pass through the C library's long double atan2 (a
mode's phase, the period of the scheme), whose last bits may differ between
the x87, ARM64's quadruple precision and WebAssembly's. What must agree
exactly: the lines, their structure, every text and every missing figure
(null). Every number must agree to 1e-12 of its own size; the largest
difference is printed. Usage: compare_analysis.py REFERENCE.jsonl OTHER.jsonl
"""
import json
import sys

TOLERANCE = 1e-12


def compare(reference, other, path, found):
    if isinstance(reference, dict):
        if not isinstance(other, dict) or reference.keys() != other.keys():
            raise ValueError(f"{path}: the keys differ")
        for key in reference:
            compare(reference[key], other[key], f"{path}.{key}", found)
    elif isinstance(reference, list):
        if not isinstance(other, list) or len(reference) != len(other):
            raise ValueError(f"{path}: the arrays differ in length")
        for a, b in zip(reference, other):
            compare(a, b, f"{path}[]", found)
    elif isinstance(reference, (int, float)) and not isinstance(reference, bool) and \
            isinstance(other, (int, float)) and not isinstance(other, bool):
        if reference != other:
            relative = abs(reference - other) / max(abs(reference), abs(other))
            found.append((relative, path, reference, other))
    elif reference != other:
        raise ValueError(f"{path}: {reference!r} against {other!r}")


def main():
    with open(sys.argv[1]) as file:
        reference = file.read().splitlines()
    with open(sys.argv[2]) as file:
        other = file.read().splitlines()
    if len(reference) != len(other):
        print(f"the analysis has {len(other)} lines, not {len(reference)}", file=sys.stderr)
        return 1
    found = []
    for number, (a, b) in enumerate(zip(reference, other), start=1):
        try:
            compare(json.loads(a), json.loads(b), f"line {number}", found)
        except ValueError as error:
            print(f"the analysis differs beyond its numbers: {error}", file=sys.stderr)
            return 1
    worst = max(found, default=None)
    if worst and worst[0] > TOLERANCE:
        print(f"the analysis differs by {worst[0]:.3g} of its size at {worst[1]}: {worst[2]!r} against {worst[3]!r}",
              file=sys.stderr)
        return 1
    summary = "identical" if not found else \
        f"{len(found)} numbers differ in their last digits, by at most {worst[0]:.2g} of their size ({worst[1].split(' ', 2)[-1].split('.', 1)[-1]})"
    print(f"   the analysis of {len(reference)} runs: structure, texts and missing figures identical; {summary}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
