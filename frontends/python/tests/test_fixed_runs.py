"""The test command's 311 fixed runs: run() gives morvena-cli's JSON, its
numbers and its fault, png() and svg() its bytes; a batch of them gives
morvena-cli --batch's numbers and faults, and their analyses its own."""

import json
import math
import subprocess
from concurrent.futures import ThreadPoolExecutor

import numpy
import pytest

import morvena
from conftest import cli_json_lines, cli_options, values_of


def size_of(index):
    """Every seventh run on a 640 x 480 surface, as the test command draws them."""
    return (640, 480) if (index + 1) % 7 == 0 else (400, 400)


@pytest.fixture(scope="module")
def cli_runs(cli, fixed_runs, tmp_path_factory):
    """What morvena-cli prints and draws for each fixed run: (status, JSON,
    error text, PNG bytes, SVG text)."""
    folder = tmp_path_factory.mktemp("cli")

    def one(index):
        png, svg = folder / f"{index}.png", folder / f"{index}.svg"
        width, height = size_of(index)
        done = subprocess.run(cli + cli_options(fixed_runs[index]) + [
            "--format", "json", f"--size={width}x{height}", "--png", str(png), "--svg", str(svg)],
            capture_output=True, text=True)
        pictures = (png.read_bytes(), svg.read_text()) if png.exists() else (None, None)
        return (done.returncode, done.stdout, done.stderr) + pictures

    with ThreadPoolExecutor(max_workers=8) as pool:
        return list(pool.map(one, range(len(fixed_runs))))


def test_each_run_is_morvena_cli_s(fixed_runs, cli_runs):
    counts = {"completed": 0, "model fault": 0, "drawing fault": 0}
    for index, (numbers, (status, text, error, png, svg)) in enumerate(zip(fixed_runs, cli_runs)):
        where = f"run {index + 1}: {numbers}"
        try:
            run = morvena.run(**values_of(numbers))
        except morvena.Fault as fault:
            # The model faulted: morvena-cli printed nothing but the fault.
            assert (status, text, error) == (1, "", f"morvena-cli: {fault}.\n"), where
            counts["model fault"] += 1
            continue
        assert run.json() == text, where
        printed = json.loads(text)
        assert run.x1.tolist() == printed["x1"] and run.x2.tolist() == printed["x2"], where
        assert run.T == printed["T"] and run.coefficients == printed["coefficients"], where
        assert run.params == printed["params"], where
        width, height = size_of(index)
        if status == 1:
            # The model completed and its picture faulted: the data went out,
            # then the fault, and no picture.
            assert png is None, where
            with pytest.raises(morvena.Fault) as caught:
                run.png(width, height)
            assert error == f"morvena-cli: {caught.value}.\n", where
            with pytest.raises(morvena.Fault):
                run.svg(width, height)
            counts["drawing fault"] += 1
            continue
        assert (status, error) == (0, ""), where
        assert run.png(width, height) == png, where
        assert run.svg(width, height) == svg, where
        counts["completed"] += 1
    # The fixed runs hold every outcome.
    assert min(counts.values()) >= 3, counts


def test_a_batch_of_them_is_morvena_cli_s(cli, fixed_runs):
    result = morvena.batch(numpy.array(fixed_runs))
    printed = cli_json_lines(cli, fixed_runs)
    assert len(printed) == len(fixed_runs)
    kinds = {f"Floating point {word}": kind for word, kind in [
        ("division by zero", morvena.FaultKind.DIVISION_BY_ZERO), ("overflow", morvena.FaultKind.OVERFLOW)]}
    kinds["Invalid floating point operation"] = morvena.FaultKind.INVALID_OPERATION
    for line, line_printed in enumerate(printed):
        if "error" in line_printed:
            prefix = f"line {line + 1}: "
            assert line_printed["error"].startswith(prefix)
            assert result.fault[line] == kinds[line_printed["error"][len(prefix):].rstrip(".")], line
            assert math.isnan(result.T[line])
            continue
        assert result.fault[line] == 0, line
        assert result.T[line] == line_printed["T"], line
        assert result.x1[line].tolist() == line_printed["x1"] and result.x2[line].tolist() == line_printed["x2"], line
    # The same lines as mappings of texts, as the batch reads them.
    texts = [{name: str(value) for name, value in values_of(numbers).items()} for numbers in fixed_runs]
    again = morvena.batch(texts, threads=3)
    assert numpy.array_equal(again.fault, result.fault)
    assert numpy.array_equal(again.x1, result.x1, equal_nan=True) and numpy.array_equal(again.T, result.T, equal_nan=True)


def test_their_analyses_are_morvena_cli_s(cli, fixed_runs):
    printed = cli_json_lines(cli, fixed_runs, "--analysis")
    analysed = 0
    for numbers, line_printed in zip(fixed_runs, printed):
        if "error" in line_printed:
            continue
        assert morvena.run(**values_of(numbers)).analysis == line_printed["analysis"], numbers
        analysed += 1
    assert analysed > 250
