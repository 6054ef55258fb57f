"""What the module's tests share: the morvena-cli to hold the module to, and
the test command's fixed runs. ctest (or the package check) names both in
the environment; a test that needs one and lacks it fails, it never skips."""

import json
import os
import subprocess
from pathlib import Path

import pytest

import morvena


def _named_path(variable):
    value = os.environ.get(variable)
    if not value:
        pytest.fail(f"{variable} is not set: run the tests through ctest (frontends/python/tests)")
    return Path(value)


@pytest.fixture(scope="session")
def cli():
    """The command line of the morvena-cli the module is held to."""
    return [str(_named_path("MORVENA_CLI"))]


@pytest.fixture(scope="session")
def fixed_runs(tmp_path_factory):
    """The test command's 311 fixed runs (scripts/lib/fixed_runs.sh), each as
    the nine numbers in the batch's order."""
    script = _named_path("MORVENA_FIXED_RUNS")
    runs = tmp_path_factory.mktemp("fixed") / "runs.txt"
    subprocess.run(["bash", "-c", 'source "$1" && write_fixed_runs "$2"', "-", script, runs], check=True)
    lines = [[int(word) for word in line.split()] for line in runs.read_text().splitlines()]
    assert len(lines) == 311
    return lines


def values_of(numbers):
    """The nine numbers as run's keyword arguments."""
    return dict(zip(morvena.FIELDS, numbers))


def cli_options(numbers):
    return [f"--{name}={value}" for name, value in values_of(numbers).items()]


def cli_json_lines(cli, lines, *options):
    """morvena-cli --batch on the lines, its objects parsed."""
    text = "".join(" ".join(map(str, numbers)) + "\n" for numbers in lines)
    done = subprocess.run(cli + ["--batch", *options], input=text, capture_output=True, text=True, check=True)
    return [json.loads(line) for line in done.stdout.splitlines()]
