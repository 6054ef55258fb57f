#!/usr/bin/env python3
"""Holds the analysis of the fixed runs from another build to this machine's.

The model's numbers, texts, faults and pixels are the same bits everywhere;
the analysis is ordinary double and long double arithmetic (the x87's 64-bit
significand here, 113 bits on ARM64 and in WebAssembly, and each C library's
own functions), so its last digits differ. What must agree exactly: the
lines, their structure, every text and every missing figure (null). Numbers
must agree to 1e-3 of the largest value beside them; the largest difference
is printed. The beat period is 2 pi over the difference of two nearly equal
frequencies, which magnifies their last digits: it is held as that
difference, against the frequencies' size. Usage: compare_analysis.py REFERENCE.jsonl OTHER.jsonl
"""
import json
import math
import sys

TOLERANCE = 1e-3


def beat_frequency(analysis):
    """The beat period as the difference of the frequencies it comes from."""
    period = analysis.get("beat_period_s")
    if isinstance(period, (int, float)) and period != 0:
        analysis["beat_period_s"] = 2 * math.pi / period
    omegas = [m.get("omega_rad_s") for m in analysis.get("modes", [])]
    return max([abs(w) for w in omegas if isinstance(w, (int, float))], default=0.0)


def compare(reference, other, path, scale, found):
    if isinstance(reference, dict):
        if not isinstance(other, dict) or reference.keys() != other.keys():
            raise ValueError(f"{path}: the keys differ")
        scale = reference.get("frequencies", scale)
        for key in reference:
            # Only the beat frequency is measured against the line's frequencies.
            beside = scale if key == "beat_period_s" else 0.0
            compare(reference[key], other[key], f"{path}.{key}", beside, found)
    elif isinstance(reference, list):
        if not isinstance(other, list) or len(reference) != len(other):
            raise ValueError(f"{path}: the arrays differ in length")
        numbers = [abs(v) for v in reference if isinstance(v, (int, float)) and not isinstance(v, bool)]
        beside = max(numbers, default=0.0)
        for a, b in zip(reference, other):
            compare(a, b, f"{path}[]", beside, found)
    elif isinstance(reference, (int, float)) and not isinstance(reference, bool) and \
            isinstance(other, (int, float)) and not isinstance(other, bool):
        if reference != other:
            relative = abs(reference - other) / max(abs(reference), abs(other), scale)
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
            a, b = json.loads(a), json.loads(b)
            if isinstance(a.get("analysis"), dict) and isinstance(b.get("analysis"), dict):
                frequencies = max(beat_frequency(a["analysis"]), beat_frequency(b["analysis"]))
                a["analysis"]["frequencies"] = b["analysis"]["frequencies"] = frequencies
            compare(a, b, f"line {number}", 0.0, found)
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
