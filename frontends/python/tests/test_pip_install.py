"""`pip install .` into a new virtual environment, offline, with Debian's
setuptools and pybind11: the module it installs imports from there, with
nothing of the source or build tree on its path, and gives morvena-cli's
run."""

import os
import subprocess
import sys
from pathlib import Path

# Building the module's libraries again takes a minute or two.
BUILD_SECONDS = 540


def test_pip_installs_the_module_offline(cli, tmp_path):
    source = Path(os.environ["MORVENA_SOURCE_DIR"])
    copy = tmp_path / "source"
    copy.mkdir()
    # The tracked files as they are now, as a clone would have them.
    tracked = subprocess.run(["git", "-C", source, "ls-files", "-z"], capture_output=True, check=True).stdout
    for name in tracked.decode().split("\0"):
        if name and (source / name).is_file():
            (copy / name).parent.mkdir(parents=True, exist_ok=True)
            (copy / name).write_bytes((source / name).read_bytes())
            (copy / name).chmod((source / name).stat().st_mode)

    environment = {key: value for key, value in os.environ.items() if not key.startswith(("PYTHON", "PIP_"))}
    environment.update(PIP_DISABLE_PIP_VERSION_CHECK="1", PIP_NO_INPUT="1", HOME=str(tmp_path))
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", venv], check=True, env=environment,
                   timeout=BUILD_SECONDS)
    python = venv / "bin" / "python"
    subprocess.run([python, "-m", "pip", "install", "--no-build-isolation", "--no-index", "--no-cache-dir", copy],
                   check=True, env=environment, cwd=tmp_path, timeout=BUILD_SECONDS)

    code = "import sys, morvena; print(morvena.__file__); sys.stdout.write(morvena.run(x2=-5).json())"
    done = subprocess.run([python, "-c", code], capture_output=True, text=True, check=True, env=environment,
                          cwd=tmp_path, timeout=BUILD_SECONDS)
    location, _, text = done.stdout.partition("\n")
    site = subprocess.run([python, "-c", "import sysconfig; print(sysconfig.get_paths()['platlib'])"],
                          capture_output=True, text=True, check=True, env=environment).stdout.strip()
    assert Path(location).parent == Path(site) / "morvena"
    expected = subprocess.run(cli + ["--x2=-5", "--format", "json"], capture_output=True, text=True, check=True)
    assert text == expected.stdout
