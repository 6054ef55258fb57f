"""`pip install .`: the Python module morvena, built by the project's own
CMake target (frontends/python) with the module alone, and installed with
its Python files. See docs/python.md; the build needs what
scripts/install-deps installs, and pybind11 and setuptools from Debian
(`--no-build-isolation`)."""

import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

TOP = Path(__file__).resolve().parent


def project_version():
    """The one version, the project's (CMakeLists.txt)."""
    return re.search(r"project\(morvena VERSION (\S+)", (TOP / "CMakeLists.txt").read_text()).group(1)


class CMakeExtension(Extension):
    """An extension that the project's CMake build makes."""

    def __init__(self, name, target):
        super().__init__(name, sources=[])
        self.target = target


class CMakeBuild(build_ext):
    """Configures the project with the module alone (no window, no tests)
    for this very Python, builds the module's target and takes its file."""

    def build_extension(self, ext):
        import pybind11

        build = Path(self.build_temp).resolve() / "cmake"
        configure = [
            "cmake", "-S", str(TOP), "-B", str(build), "-G", "Ninja",
            "-DCMAKE_BUILD_TYPE=Release",
            "-DBUILD_TESTING=OFF",
            "-DMORVENA_BUILD_APP=OFF",
            "-DMORVENA_BUILD_PYTHON=ON",
            f"-DPython_EXECUTABLE={sys.executable}",
            f"-Dpybind11_DIR={pybind11.get_cmake_dir()}",
        ]
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", ext.target], check=True)
        destination = Path(self.get_ext_fullpath(ext.name)).resolve()
        destination.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(build / "python" / "morvena" / destination.name, destination)


setup(
    name="morvena",
    version=project_version(),
    description="Two pendulums joined by a spring, simulated and plotted",
    license="MIT",
    python_requires=">=3.9",
    install_requires=["numpy"],
    packages=["morvena"],
    package_dir={"morvena": "frontends/python/morvena"},
    ext_modules=[CMakeExtension("morvena._core", "morvena_python")],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
)
