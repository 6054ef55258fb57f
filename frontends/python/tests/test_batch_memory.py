"""A batch of 10^6 runs takes the memory of its arrays and a constant more:
the lines are read where they are, the results written straight into the
arrays it returns."""

import subprocess
import sys

MEASURE = r"""
import resource
import numpy
import morvena

count = 10**6
values = numpy.tile(numpy.array(list(morvena.INITIAL_VALUES.values()), dtype=numpy.int64), (count, 1))
values[:, 4] = numpy.arange(count) % 41 - 20
values[:, 6] = numpy.arange(count) % 37 - 18
morvena.batch(values[:10000])  # the threads and the module's first allocations
before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
result = morvena.batch(values)
after = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
assert (result.fault == 0).all()
print((after - before) * 1024, sum(array.nbytes for array in result))
"""

# What may come on top of the arrays: the threads' stacks and the
# allocator's arenas, whatever the number of lines.
CONSTANT = 16 * 2**20


def test_a_million_runs_take_their_arrays_and_a_constant():
    done = subprocess.run([sys.executable, "-c", MEASURE], capture_output=True, text=True, timeout=600)
    assert done.returncode == 0, done.stderr
    grown, arrays = map(int, done.stdout.split())
    assert arrays == 10**6 * (8 + 2 * 101 * 8 + 1)
    # The arrays are written whole, so they are resident: the peak grows by
    # at least their size, which shows the measurement sees them.
    assert arrays * 0.95 <= grown <= arrays + CONSTANT, f"the peak grew by {grown / 2**20:.0f} MiB for {arrays / 2**20:.0f} MiB of arrays"
