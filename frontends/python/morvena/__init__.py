"""Two pendulums of common length joined by a spring, simulated in 80-bit
extended precision: morvena's runs, pictures and batches for Python.

    >>> import morvena
    >>> run = morvena.run(k=10, x2=-5)
    >>> run.x1[:3]
    array([0.05 , 0.05 , 0.035])

The values are the window's, in its units (k in N/m, masses in g, lengths
and displacements in cm, velocities in cm/s, the time step in ms); the
results are morvena-cli's for the same values, bit for bit. See
docs/python.md.
"""

import inspect

from . import _core
from ._batch import Batch
from ._core import FIELDS, INITIAL_VALUES, Run, __version__
from ._faults import DivisionByZeroFault, Fault, FaultKind, InvalidOperationFault, OverflowFault

__all__ = [
    "FIELDS",
    "INITIAL_VALUES",
    "Batch",
    "DivisionByZeroFault",
    "Fault",
    "FaultKind",
    "InvalidOperationFault",
    "OverflowFault",
    "Run",
    "__version__",
    "batch",
    "run",
]


def run(**values):
    """Runs the model once with the nine values by name, in the window's
    units, and returns the Run; a value not given has its initial value.

    Each value is an int within 32 bits or a str read as the window reads its
    field ("$1F" is 31, "2.5" is 0). Raises Fault (a ZeroDivisionError,
    FloatingPointError or OverflowError too) where the model faults,
    OverflowError for an int beyond 32 bits and TypeError for any other type.
    """
    return Run(**values)


def batch(values, *, threads=None):
    """Runs many lines at once, on every core, and returns Batch(T, x1, x2, fault).

    values: an N x 9 array of whole numbers, a line of k, m1, m2, l, x1, v1,
    x2, v2, t each in the window's units (the order of FIELDS), or a sequence
    of mappings of field names to values as run takes them (a missing field
    has its initial value).
    threads: how many threads compute; by default every core this process may
    run on, as nproc counts them. Any count gives the same bits.

    A line that faults leaves the others whole: its fault is its FaultKind's
    code, its T and samples NaN.
    """
    return Batch(*_core._batch(values, threads))


# Python's own functions, not the module's: they pickle by name, as a
# cluster sends them to its workers. The signature is the fields'.
run.__signature__ = inspect.Signature(
    [inspect.Parameter(name, inspect.Parameter.KEYWORD_ONLY, default=value) for name, value in INITIAL_VALUES.items()])

# The classes as the user names them, in tracebacks and pickles.
for _class in (Run, Batch, Fault, FaultKind, DivisionByZeroFault, InvalidOperationFault, OverflowFault):
    _class.__module__ = __name__
del _class
