"""examples/coupled-pendulums.ipynb runs headless on Debian's ipykernel: each
of its cells completes (its assert cells hold) and it shows the window's
picture and its plots."""

import base64
import json
import os
import sys
from pathlib import Path

import nbformat
import pytest
from nbclient import NotebookClient

import morvena

# Each cell's deadline; the whole notebook takes a few seconds.
CELL_SECONDS = 300


@pytest.fixture
def kernel(tmp_path, monkeypatch):
    """A kernel of this very Python (the one morvena is built for), and the
    folders Jupyter, IPython and matplotlib write to, all in scratch space."""
    spec = tmp_path / "jupyter" / "kernels" / "morvena-python"
    spec.mkdir(parents=True)
    argv = [sys.executable, "-m", "ipykernel_launcher", "-f", "{connection_file}"]
    (spec / "kernel.json").write_text(json.dumps({"argv": argv, "display_name": "Python 3", "language": "python"}))
    monkeypatch.setenv("JUPYTER_PATH", str(tmp_path / "jupyter"))
    for variable, folder in [("JUPYTER_RUNTIME_DIR", "runtime"), ("JUPYTER_CONFIG_DIR", "config"),
                             ("IPYTHONDIR", "ipython"), ("MPLCONFIGDIR", "matplotlib")]:
        monkeypatch.setenv(variable, str(tmp_path / folder))
    monkeypatch.delenv("MPLBACKEND", raising=False)  # the kernel's own inline backend
    return "morvena-python"


def test_the_notebook_runs_and_shows_its_pictures(kernel, tmp_path):
    source = Path(os.environ["MORVENA_SOURCE_DIR"]) / "examples" / "coupled-pendulums.ipynb"
    notebook = nbformat.read(source, as_version=4)
    assert [cell for cell in notebook.cells if "assert" in cell.metadata.get("tags", [])], "no assert cell"
    NotebookClient(notebook, kernel_name=kernel, timeout=CELL_SECONDS, startup_timeout=CELL_SECONDS,
                   resources={"metadata": {"path": str(tmp_path)}}).execute()

    pictures = [output["data"]["image/png"] for cell in notebook.cells if cell.cell_type == "code"
                for output in cell.outputs if "image/png" in output.get("data", {})]
    shown = [cell for cell in notebook.cells if "window-picture" in cell.metadata.get("tags", [])]
    assert len(shown) == 1
    window = [output["data"]["image/png"] for output in shown[0].outputs if "image/png" in output.get("data", {})]
    assert [base64.b64decode(picture) for picture in window] == [morvena.run(k=10, x1=5, x2=0).png()]
    assert len(pictures) == 4  # the window's picture and three plots
