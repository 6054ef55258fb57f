"""One run: its values as the window reads them, its attributes, and its
texts and pictures as morvena-cli writes them."""

import json
import math
import pickle
import subprocess

import numpy
import pytest

import morvena
from conftest import cli_options


def test_the_window_s_first_run():
    run = morvena.run()
    assert run.params == {"k": 10, "l": 1.0, "m1": 1.0, "m2": 1.0, "x1_0": 0.05, "x2_0": 0.0, "v1": 0.0, "v2": 0.0, "dt": 0.1}
    assert run.coefficients == {"a11": -20.0, "a12": 10.0, "a21": 10.0, "a22": -20.0}
    assert run.T == pytest.approx(19.8691765316, abs=1e-10)
    # The first rows are exact decimals that the stored doubles approximate.
    assert run.x1[:5] == pytest.approx([0.05, 0.05, 0.04, 0.0225, 0.0018], abs=1e-15)
    assert run.x2[:5] == pytest.approx([0.0, 0.0, 0.005, 0.013, 0.02065], abs=1e-15)
    assert run.x1[100] == pytest.approx(0.0307236622754, abs=1e-13)
    assert run.t[1] == 0.1 and run.t[100] == 10.0
    assert morvena.INITIAL_VALUES == {"k": 10, "m1": 1000, "m2": 1000, "l": 100, "x1": 5, "v1": 0, "x2": 0, "v2": 0, "t": 100}
    assert morvena.FIELDS == ("k", "m1", "m2", "l", "x1", "v1", "x2", "v2", "t")


def test_opposite_phase_is_exactly_mirrored():
    # x2[n] is computed from x1[n - 1]: with x2 = -x1 at the start the two
    # series stay each other's negatives to the last bit.
    run = morvena.run(x2=-5)
    assert numpy.array_equal(run.x2, -run.x1)
    assert run.x1[2] == pytest.approx(0.035, abs=1e-15)


def test_the_series_are_read_only_arrays_of_the_run():
    run = morvena.run()
    for name in ("x1", "x2", "t"):
        series = getattr(run, name)
        assert series.shape == (101,) and series.dtype == numpy.float64
        with pytest.raises(ValueError):
            series[0] = 1.0
        with pytest.raises(ValueError):
            series.flags.writeable = True
    x1 = run.x1
    del run  # the view keeps its run alive
    assert x1[0] == 0.05


def test_the_times_are_the_csv_s():
    run = morvena.run(t=7)
    rows = [line.split(",") for line in run.csv().splitlines()[1:]]
    assert [float(row[1]) for row in rows] == run.t.tolist()


def test_repr_names_the_nine_values_as_read_and_reads_back():
    run = morvena.run(k="$1F", x1="2.5", x2=-5)
    assert repr(run) == "morvena.Run(k=31, m1=1000, m2=1000, l=100, x1=0, v1=0, x2=-5, v2=0, t=100)"
    assert eval(repr(run), {"morvena": morvena}) == run


def test_a_run_is_a_value():
    run = morvena.run(k=25, v2=3)
    assert morvena.Run(k=25, v2=3) == run
    assert morvena.run(k=26, v2=3) != run
    assert pickle.loads(pickle.dumps(run)) == run


@pytest.mark.parametrize(
    "output, options",
    [
        (lambda run: run.csv(), []),
        (lambda run: run.csv(analysis=True), ["--analysis"]),
        (lambda run: run.json(), ["--format", "json"]),
        (lambda run: run.json(analysis=True), ["--format", "json", "--analysis"]),
        (lambda run: run.report(), ["--report"]),
    ],
    ids=["csv", "csv with analysis", "json", "json with analysis", "report"],
)
@pytest.mark.parametrize("numbers", [[10, 1000, 1000, 100, 5, 0, 0, 0, 100], [-7, 300, 1000, 1000, 0, 0, 0, 0, 0],
                                     [10, 1000, 1000, 100, 5, 0, 0, 0, 366]], ids=["first", "still", "growing"])
def test_texts_are_morvena_cli_s(cli, numbers, output, options):
    expected = subprocess.run(cli + cli_options(numbers) + options, capture_output=True, text=True, check=True).stdout
    assert output(morvena.run(**dict(zip(morvena.FIELDS, numbers)))) == expected


@pytest.mark.parametrize("size", [(400, 400), (640, 480), (1, 1)])
@pytest.mark.parametrize("exact", [False, True])
def test_pictures_are_morvena_cli_s(cli, tmp_path, size, exact):
    png, svg = tmp_path / "plot.png", tmp_path / "plot.svg"
    options = ["--x2=-5", f"--size={size[0]}x{size[1]}", "--png", str(png), "--svg", str(svg)]
    subprocess.run(cli + options + (["--exact"] if exact else []), check=True)
    run = morvena.run(x2=-5)
    assert run.png(*size, exact=exact) == png.read_bytes()
    assert run.svg(*size, exact=exact) == svg.read_text()
    if size == (400, 400) and not exact:
        assert run._repr_png_() == png.read_bytes()


@pytest.mark.parametrize("size", [(0, 400), (400, 0), (10001, 400), (-1, -1)])
def test_a_picture_s_size_is_from_1_to_10000(size):
    with pytest.raises(ValueError, match="from 1 to 10000"):
        morvena.run().png(*size)
    with pytest.raises(ValueError, match="from 1 to 10000"):
        morvena.run().svg(*size)


def test_the_analysis_is_the_json_s(cli):
    text = subprocess.run(cli + ["--format", "json", "--analysis", "--t=366"], capture_output=True, text=True, check=True).stdout
    analysis = morvena.run(t=366).analysis
    assert analysis == json.loads(text)["analysis"]
    assert analysis["stable"] is False and math.isfinite(analysis["largest_stable_step_s"])
