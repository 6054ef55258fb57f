"""The nine values: ints within 32 bits, or texts read as the window reads
its fields; anything else is refused with the field's name."""

import numpy
import pytest

import morvena

# The window's reading of a field, text by text.
FIELD_TEXTS = [
    ("", 0),
    ("   ", 0),
    ("  42", 42),
    ("42 ", 0),
    ("+42", 42),
    ("-42", -42),
    ("- 42", 0),
    ("+-42", 0),
    ("007", 7),
    ("12.5", 0),
    ("1e3", 0),
    ("$1F", 31),
    ("0x1f", 31),
    ("X10", 16),
    ("-$10", -16),
    ("$", 0),
    ("0x", 0),
    ("$FFFFFFFF", -1),
    ("$100000000", 0),
    ("2147483647", 2147483647),
    ("2147483648", 0),
    ("-2147483648", -2147483648),
    ("-2147483649", 0),
    ("\t42", 0),
    ("٤٢", 0),  # digits of another script are no whole number
    ("\ud800", 0),  # nor is a lone surrogate
]


@pytest.mark.parametrize("text, number", FIELD_TEXTS, ids=[repr(text) for text, _ in FIELD_TEXTS])
def test_a_text_is_read_as_the_field_reads_it(text, number):
    # Any velocity keeps the first run's step stable; the repr shows every
    # field as read.
    run = morvena.run(v1=text)
    assert run.params["v1"] == number / 100
    assert f"v1={number}," in repr(run)


def test_each_field_takes_its_own_value_and_unit():
    run = morvena.run(k=-3, m1=-500, m2="2000", l=250, x1=7, v1=-9, x2=11, v2=13, t="-7")
    assert run.params == {"k": -3, "m1": -0.5, "m2": 2.0, "l": 2.5, "x1_0": 0.07, "v1": -0.09, "x2_0": 0.11,
                          "v2": 0.13, "dt": -0.007}


@pytest.mark.parametrize("number", [2147483647, -2147483648, numpy.int64(25), numpy.uint8(200), numpy.int32(-7)])
def test_ints_within_32_bits_numpy_s_too(number):
    assert f"v2={int(number)}," in repr(morvena.run(v2=number))


@pytest.mark.parametrize("field", ["k", "t", "x2"])
@pytest.mark.parametrize("number", [2**31, -(2**31) - 1, 2**64, numpy.int64(2**40)])
def test_an_int_beyond_32_bits_is_an_overflow_that_names_its_field(field, number):
    with pytest.raises(OverflowError, match=rf"^{field}: {int(number)} is out of range \(from -2147483648 to 2147483647\)$"):
        morvena.run(**{field: number})


@pytest.mark.parametrize("value", [2.0, 2.5, numpy.float64(1.0), None, b"10", True, numpy.bool_(False), [10], 1j])
def test_any_other_type_is_a_type_error_that_names_its_field(value):
    with pytest.raises(TypeError, match=rf"^m2 must be an int or a str, not {type(value).__name__}$"):
        morvena.run(m2=value)


@pytest.mark.parametrize("call", [lambda: morvena.run(10), lambda: morvena.run(q=1), lambda: morvena.Run(10)],
                         ids=["positional", "unknown name", "positional Run"])
def test_values_are_given_by_name(call):
    with pytest.raises(TypeError):
        call()
