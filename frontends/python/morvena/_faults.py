"""The three floating-point faults a run can end with, as Python exceptions.

Each is a Fault and also the exception of Python's own that means the same,
so an ordinary except clause catches it: a division by zero is a
ZeroDivisionError, an invalid operation a FloatingPointError, an overflow an
OverflowError. The kinds, their codes (as a batch's fault array holds them)
and their messages (the window's) come from the compiled core.
"""

import enum

from . import _core

_KINDS = _core._fault_kinds()  # (name, code, message) of each kind

FaultKind = enum.IntEnum("FaultKind", [(name, code) for name, code, _ in _KINDS], module=__name__)
FaultKind.__doc__ = "The kind of a fault, and its code in a batch's fault array (0 is none)."

_MESSAGES = {FaultKind(code): message for _, code, message in _KINDS}


class Fault(ArithmeticError):
    """A run, or its picture, ended with a floating-point fault.

    kind is its FaultKind; str() of it is the window's message, such as
    "Floating point division by zero".
    """

    def __init__(self, kind):
        self.kind = FaultKind(kind)
        super().__init__(_MESSAGES[self.kind])

    def __reduce__(self):
        return (type(self), (int(self.kind),))


class DivisionByZeroFault(Fault, ZeroDivisionError):
    """A division by zero: "Floating point division by zero"."""


class InvalidOperationFault(Fault, FloatingPointError):
    """An invalid operation: "Invalid floating point operation"."""


class OverflowFault(Fault, OverflowError):
    """A value beyond the double range: "Floating point overflow"."""


_CLASSES = {
    FaultKind.DIVISION_BY_ZERO: DivisionByZeroFault,
    FaultKind.INVALID_OPERATION: InvalidOperationFault,
    FaultKind.OVERFLOW: OverflowFault,
}


def _fault_of(code):
    """The exception the core raises for a fault's code."""
    kind = FaultKind(code)
    return _CLASSES[kind](kind)
