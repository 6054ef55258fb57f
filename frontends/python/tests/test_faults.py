"""A run that faults raises morvena.Fault with the window's message; each
kind is also Python's own exception for it, so ordinary except clauses
work, and a run whose picture faults still returns its samples."""

import pickle

import numpy
import pytest

import morvena

FAULTS = [
    # values, kind, message, Python's own exception, its class
    ({"l": 0}, "DIVISION_BY_ZERO", "Floating point division by zero", ZeroDivisionError, morvena.DivisionByZeroFault),
    ({"l": -100, "m1": 0}, "INVALID_OPERATION", "Invalid floating point operation", FloatingPointError,
     morvena.InvalidOperationFault),
    ({"m1": 0, "m2": 0}, "DIVISION_BY_ZERO", "Floating point division by zero", ZeroDivisionError,
     morvena.DivisionByZeroFault),
    ({"k": 0, "m2": 0}, "INVALID_OPERATION", "Invalid floating point operation", FloatingPointError,
     morvena.InvalidOperationFault),
    ({"t": 10000}, "OVERFLOW", "Floating point overflow", OverflowError, morvena.OverflowFault),
]


@pytest.mark.parametrize("values, kind, message, builtin, fault_class", FAULTS, ids=[str(f[0]) for f in FAULTS])
def test_a_model_fault_is_a_fault_of_its_kind_and_python_s_own(values, kind, message, builtin, fault_class):
    with pytest.raises(builtin) as caught:
        morvena.run(**values)
    fault = caught.value
    assert type(fault) is fault_class
    assert isinstance(fault, morvena.Fault) and isinstance(fault, ArithmeticError)
    assert fault.kind is morvena.FaultKind[kind]
    assert str(fault) == message
    copy = pickle.loads(pickle.dumps(fault))
    assert type(copy) is fault_class and copy.kind is fault.kind and str(copy) == message


def test_the_kinds_are_three_and_none_is_zero():
    assert [(kind.name, int(kind)) for kind in morvena.FaultKind] == [
        ("DIVISION_BY_ZERO", 1), ("INVALID_OPERATION", 2), ("OVERFLOW", 3)]
    # The three classes do not catch one another.
    with pytest.raises(ZeroDivisionError):
        try:
            morvena.run(l=0)
        except (FloatingPointError, morvena.OverflowFault):
            pytest.fail("a division by zero was caught as another fault")


def test_the_model_after_a_fault_is_the_first_run_s():
    first = morvena.run()
    with pytest.raises(morvena.Fault):
        morvena.run(t=10000)
    assert morvena.run() == first


def test_a_picture_that_faults_after_the_model_completed():
    # A step of 1000 ms lets the red trace grow past the pixel range: the
    # model completes, its picture does not.
    run = morvena.run(t=1000)
    assert numpy.isfinite(run.x1).all() and numpy.isfinite(run.x2).all()
    assert run.json().startswith('{"params":')
    for picture in (run.png, run.svg):
        with pytest.raises(FloatingPointError) as caught:
            picture()
        assert caught.value.kind is morvena.FaultKind.INVALID_OPERATION
        assert str(caught.value) == "Invalid floating point operation"
    # A notebook shows the run's text then.
    assert run._repr_png_() is None
