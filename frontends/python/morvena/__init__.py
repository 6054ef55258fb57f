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

from ._core import FIELDS, INITIAL_VALUES, Run, __version__, batch, run
from ._batch import Batch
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

# The classes as the user names them, in tracebacks and pickles.
for _class in (Run, Batch, Fault, FaultKind, DivisionByZeroFault, InvalidOperationFault, OverflowFault):
    _class.__module__ = __name__
del _class
