#!/usr/bin/python3
"""Writes a zip file whose bytes depend only on what goes in: the entries in
the order given, each with the same fixed time, the same permissions and
the same compression, and nothing of the machine that wrote it (no user,
no extra fields).

usage: reproducible_zip.py ZIP EPOCH NAME=FILE...
  EPOCH  the seconds since 1970 that every entry is dated (a zip file keeps
         local times in two-second steps from 1980 on; earlier is 1980)
  NAME   the entry's name in the zip file, FILE where its bytes come from; a
         NAME ending in .exe is marked executable
"""

import sys
import time
import zipfile


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    target, epoch = sys.argv[1], int(sys.argv[2])
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(target, "w") as archive:
        for entry in sys.argv[3:]:
            name, _, source = entry.partition("=")
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # Unix, so that the permissions below are read
            mode = 0o755 if name.endswith(".exe") or name.endswith("/") else 0o644
            info.external_attr = mode << 16
            with open(source, "rb") as data:
                archive.writestr(info, data.read(), compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)


if __name__ == "__main__":
    main()
