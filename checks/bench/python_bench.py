"""The Python module's speed beside its budgets, printed as scripts/bench
prints its figures; a figure over budget is reported, never failed.

usage: PYTHONPATH=build/release/python python3 checks/bench/python_bench.py [SIMULATE_US]
  SIMULATE_US is the bare recurrence in C++, Simulate of the first run (the
  Google Benchmark figure BM_Simulate), which one thread's batch is held to.
"""

import os
import sys
import time

import numpy

import morvena


def report(name, value, unit, budget=None, within=lambda value, budget: value <= budget):
    if value is None:
        print(f"{name:<44} {'not measured':>12}")
    elif budget is None:
        print(f"{name:<44} {value:12.3f} {unit:<3}")
    else:
        mark = "under" if within(value, budget) else "OVER"
        print(f"{name:<44} {value:12.3f} {unit:<3}  budget {budget:>8} {unit:<3}  {mark}")


def median_seconds(work, repeats=5):
    times = []
    for _ in range(repeats):
        started = time.perf_counter()
        work()
        times.append(time.perf_counter() - started)
    return sorted(times)[len(times) // 2]


def first_runs(count):
    """The first run with the start displacements varied: every line the
    same work as Simulate's."""
    values = numpy.tile(numpy.array(list(morvena.INITIAL_VALUES.values()), dtype=numpy.int32), (count, 1))
    values[:, morvena.FIELDS.index("x1")] = numpy.arange(count) % 41 - 20
    values[:, morvena.FIELDS.index("x2")] = numpy.arange(count) % 37 - 18
    return values


def python_recurrence(k, l, m1, m2, x1_0, x2_0, v1, v2, dt):
    """The model's recurrence written as a Python loop over floats."""
    a12 = k / (l * m1)
    a11 = -(a12 + 10 / l)
    a21 = k / (l * m2)
    a22 = -(a21 + 10 / l)
    x1 = [x1_0, v1 * dt + x1_0]
    x2 = [x2_0, v2 * dt + x2_0]
    for n in range(2, 101):
        x1.append(dt * dt * (a11 * x1[n - 1] + a12 * x2[n - 1]) + 2 * x1[n - 1] - x1[n - 2])
        x2.append(dt * dt * (a21 * x1[n - 1] + a22 * x2[n - 1]) + 2 * x2[n - 1] - x2[n - 2])
    return x1, x2


def main():
    simulate_us = float(sys.argv[1]) if len(sys.argv) > 1 and sys.argv[1] else None
    cores = len(os.sched_getaffinity(0))
    threads = morvena._core._available_cores()
    print(f"(the machine's cores for this process: {cores}; batch's every core: {threads})")

    one_thread = first_runs(100_000)
    morvena.batch(one_thread[:1000], threads=1)
    per_run_us = median_seconds(lambda: morvena.batch(one_thread, threads=1)) / len(one_thread) * 1e6
    report("batch on one thread, per run", per_run_us, "us")
    report("Simulate in C++ (BM_Simulate), for scale", simulate_us, "us")
    ratio = per_run_us / simulate_us if simulate_us else None
    report("batch on one thread against Simulate", ratio, "x", 2)

    params = morvena.run().params
    python_loop_us = median_seconds(lambda: [python_recurrence(**params) for _ in range(2000)]) / 2000 * 1e6
    run_us = median_seconds(lambda: [morvena.run() for _ in range(20000)]) / 20000 * 1e6
    report("morvena.run(), per run", run_us, "us")
    report("the recurrence as a Python loop over floats", python_loop_us, "us")
    report("morvena.run() faster than the Python loop", python_loop_us / run_us, "x", 20,
           within=lambda value, budget: value >= budget)

    all_cores = first_runs(1_000_000)
    morvena.batch(all_cores[:100_000])
    all_rate = len(all_cores) / median_seconds(lambda: morvena.batch(all_cores), repeats=3)
    one_rate = 1e6 / per_run_us
    report(f"batch of 10^6 runs on {threads} threads", all_rate / 1e6, "M/s")
    report("... against threads x one thread's rate", all_rate / (threads * one_rate), "x", 0.7,
           within=lambda value, budget: value >= budget)


if __name__ == "__main__":
    main()
