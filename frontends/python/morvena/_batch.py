"""What morvena.batch returns."""

from typing import NamedTuple

import numpy


class Batch(NamedTuple):
    """The results of a batch of N runs, line by line as the values were given.

    T: float64[N], each run's T in seconds.
    x1, x2: float64[N, 101], each run's displacements in metres.
    fault: uint8[N], 0 where the run completed, else its FaultKind's code;
    a line that faulted has NaN for its T and all its samples.
    """

    T: numpy.ndarray
    x1: numpy.ndarray
    x2: numpy.ndarray
    fault: numpy.ndarray
