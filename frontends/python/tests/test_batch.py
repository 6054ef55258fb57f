"""A batch: every line its own run, bit for bit, on any number of threads;
a fault in a line leaves the others whole; wrong arrays are refused with a
TypeError, ValueError or OverflowError, never a crash."""

import numpy
import pytest

import morvena

INITIAL = list(morvena.INITIAL_VALUES.values())


def sweep(count, seed=5):
    """Varied lines around the first run, with model faults (l = 0, m1 = 0)
    and overflows (t = 10 s) among them."""
    rng = numpy.random.default_rng(seed)
    values = numpy.tile(numpy.array(INITIAL, dtype=numpy.int64), (count, 1))
    values[:, 0] = rng.integers(-50, 200, count)
    values[:, 1] = rng.integers(1, 3000, count)
    values[:, 4] = rng.integers(-20, 21, count)
    values[:, 6] = rng.integers(-20, 21, count)
    values[:, 8] = rng.integers(0, 400, count)
    values[::97, 3] = 0
    values[5::89, 1] = 0
    values[11::83, 3] = -100
    values[7::61, 8] = 10000
    return values


def bits(array):
    """The array's doubles as their bits, so NaN equals NaN and -0 is not 0."""
    return numpy.ascontiguousarray(array).view(numpy.uint64)


def assert_same(a, b):
    for name in ("T", "x1", "x2", "fault"):
        left, right = getattr(a, name), getattr(b, name)
        assert left.dtype == right.dtype and left.shape == right.shape, name
        assert numpy.array_equal(bits(left) if left.dtype == numpy.float64 else left,
                                 bits(right) if right.dtype == numpy.float64 else right), name


def test_each_line_is_its_own_run():
    values = sweep(1500)
    result = morvena.batch(values)
    assert result.T.shape == (1500,) and result.x1.shape == (1500, 101) and result.x2.shape == (1500, 101)
    assert result.fault.dtype == numpy.uint8
    faults = 0
    for line, numbers in enumerate(values):
        try:
            run = morvena.run(**dict(zip(morvena.FIELDS, numbers.tolist())))
        except morvena.Fault as fault:
            faults += 1
            assert result.fault[line] == fault.kind
            assert numpy.isnan(result.T[line]) and numpy.isnan(result.x1[line]).all() and numpy.isnan(result.x2[line]).all()
            continue
        assert result.fault[line] == 0
        assert bits(result.x1[line]).tolist() == bits(run.x1).tolist()
        assert bits(result.x2[line]).tolist() == bits(run.x2).tolist()
        assert result.T[line] == run.T
    assert faults > 20 and set(result.fault.tolist()) == {0, 1, 2, 3}


@pytest.mark.parametrize("threads", [2, 3, 16])
def test_one_thread_is_all_threads(threads):
    values = sweep(5000, seed=threads)
    alone = morvena.batch(values, threads=1)
    assert_same(alone, morvena.batch(values))  # every core
    assert_same(alone, morvena.batch(values, threads=threads))


def test_a_fault_leaves_the_other_lines_whole():
    values = numpy.tile(numpy.array(INITIAL), (600, 1))
    values[300, 3] = 0  # l = 0
    result = morvena.batch(values, threads=4)
    first = morvena.run()
    assert result.fault[300] == morvena.FaultKind.DIVISION_BY_ZERO
    whole = numpy.delete(numpy.arange(600), 300)
    assert (result.fault[whole] == 0).all()
    assert (bits(result.x1[whole]) == bits(first.x1)).all() and (bits(result.x2[whole]) == bits(first.x2)).all()


@pytest.mark.parametrize(
    "layout",
    [
        lambda v: v.astype(numpy.int32),
        lambda v: v.astype(numpy.int16),
        lambda v: v.astype(">i4"),
        lambda v: numpy.asfortranarray(v),
        lambda v: numpy.repeat(v, 2, axis=0)[::2],
        lambda v: numpy.hstack([v, v])[:, 9:],
        lambda v: numpy.repeat(v, 2, axis=1)[:, ::2],
        lambda v: v.tolist(),
        lambda v: [tuple(line) for line in v.tolist()],
    ],
    ids=["int32", "int16", "big-endian", "Fortran order", "every other line", "the right half", "every other column", "lists",
         "tuples"],
)
def test_any_integer_layout_reads_the_same(layout):
    values = sweep(300)
    values[:, 0] = values[:, 0] % 100  # within int16 for every field
    values[:, 1] = values[:, 1] % 3000
    assert_same(morvena.batch(values), morvena.batch(layout(values)))


def test_unsigned_values_within_32_bits():
    values = numpy.tile(numpy.array(INITIAL, dtype=numpy.uint32), (3, 1))
    assert_same(morvena.batch(values), morvena.batch(values.astype(numpy.int64)))


def test_mappings_are_read_as_run_reads_its_values():
    result = morvena.batch([{"k": 25}, {"x2": "-5", "t": "$64"}, {}])
    expected = numpy.tile(numpy.array(INITIAL), (3, 1))
    expected[0, 0] = 25
    expected[1, 6] = -5
    assert_same(result, morvena.batch(expected))


@pytest.mark.parametrize("empty", [[], (), numpy.empty((0, 9), dtype=numpy.int64)], ids=["list", "tuple", "array"])
def test_no_lines_give_empty_arrays(empty):
    result = morvena.batch(empty)
    assert result.T.shape == (0,) and result.x1.shape == (0, 101) and result.fault.shape == (0,)


REFUSED = [
    (numpy.zeros((4, 8), dtype=numpy.int64), ValueError, r"N x 9 array.*shape \(4, 8\)"),
    (numpy.zeros((2, 3, 9), dtype=numpy.int64), ValueError, r"N x 9 array.*shape \(2, 3, 9\)"),
    (numpy.zeros(9, dtype=numpy.int64), ValueError, r"N x 9 array.*shape \(9,\)"),
    (numpy.zeros((4, 9)), TypeError, "integer array.*float64"),
    (numpy.zeros((4, 9), dtype=bool), TypeError, "integer array.*bool"),
    (numpy.full((4, 9), "10"), TypeError, "integer array.*<U2"),
    (numpy.zeros((4, 9), dtype=object), TypeError, "integer array.*object"),
    ([[1, 2, 3], [4, 5]], ValueError, ""),
    ([{"k": 1}, [10] * 9], TypeError, r"line 1, is a list"),
    ([{"q": 1}], TypeError, r"line 0, has no field 'q'"),
    ([{"k": 1.5}], TypeError, r"^line 0, k must be an int or a str, not float$"),
    ([{}, {"t": 2**31}], OverflowError, r"^line 1, t: 2147483648 is out of range"),
    (numpy.array([INITIAL, INITIAL[:8] + [2**31]]), OverflowError, r"^line 1, t: 2147483648 is out of range"),
    (numpy.array([INITIAL, [-(2**31) - 1] + INITIAL[1:]]), OverflowError, r"^line 1, k: -2147483649 is out of range"),
    (numpy.array([INITIAL], dtype=numpy.uint64) + numpy.uint64(2**63), OverflowError, r"^line 0, k: 9223372036854775818"),
]


@pytest.mark.parametrize("values, error, message", REFUSED, ids=[
    "N x 8", "3-D", "1-D", "floats", "bools", "strings", "objects", "ragged", "mapping then list", "unknown field",
    "float in a mapping", "beyond 32 bits in a mapping", "beyond 32 bits", "below 32 bits", "unsigned beyond 63 bits"])
def test_wrong_values_are_refused_clearly(values, error, message):
    with pytest.raises(error, match=message):
        morvena.batch(values)


@pytest.mark.parametrize("threads, error", [(0, ValueError), (-3, ValueError), (1.5, TypeError), ("2", TypeError),
                                            (True, TypeError)])
def test_threads_is_a_positive_int(threads, error):
    with pytest.raises(error, match="threads must be"):
        morvena.batch([INITIAL], threads=threads)
