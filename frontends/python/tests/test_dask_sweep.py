"""The sweep of docs/python.md, run as the page writes it: on a local Dask
cluster of two worker processes, each chunk one batch on a worker, the
arrays identical to one batch here."""

import os
import re
from pathlib import Path

import numpy

import morvena

HEADING = "## A sweep beyond one machine"


def sweep_block():
    page = (Path(os.environ["MORVENA_SOURCE_DIR"]) / "docs" / "python.md").read_text()
    section = page.split(HEADING, 1)[1]
    return re.search(r"```python\n(.*?)```", section, re.S).group(1)


def test_the_documented_sweep_gives_one_batch_s_arrays(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)  # where the workers keep their scratch space
    names = {}
    exec(compile(sweep_block(), "docs/python.md", "exec"), names)
    result, values = names["result"], names["values"]
    assert values.shape == (16000, 9)
    expected = morvena.batch(values)
    for name in morvena.Batch._fields:
        got, want = getattr(result, name), getattr(expected, name)
        assert got.dtype == want.dtype and got.shape == want.shape, name
        assert got.tobytes() == want.tobytes(), name
    # The grid crosses the boundary of the stable steps.
    assert names["bounded"].any() and not names["bounded"].all()
