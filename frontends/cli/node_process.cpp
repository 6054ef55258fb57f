#include "cli/node_process.h"

#include <initializer_list>

#include <emscripten.h>

namespace morvena::cli {
namespace {

// /dev/null (character device 1, 3) open read and write: what node puts in
// place of a closed descriptor 0, 1 or 2; the shell opens "> /dev/null" for
// writing only and "< /dev/null" for reading only. Linux's /proc tells the
// flags; elsewhere nothing is taken for closed.
EM_JS(int, NodeOpenedInPlaceOfClosed, (int fd), {
  try {
    const fs = require("fs");
    const status = fs.fstatSync(fd);
    if (!status.isCharacterDevice() || status.rdev !== 259) return 0;
    const info = fs.readFileSync("/proc/self/fdinfo/" + fd, "utf8");
    const line = info.split("\n").find((each) => each.startsWith("flags:"));
    return line !== undefined && (parseInt(line.slice(6).trim(), 8) & 3) === 2 ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// The runtime's own stream for the descriptor goes, node's stays open: were
// node's closed, the next file opened would take its number, and the
// runtime would write standard output into that file.
EM_JS(void, ForgetRuntimeStream, (int fd), { FS.closeStream(fd); });

}  // namespace

void CloseWhatNodeOpenedInPlaceOfClosedStreams() {
  for (const int fd : {0, 1}) {
    if (NodeOpenedInPlaceOfClosed(fd) != 0) ForgetRuntimeStream(fd);
  }
}

}  // namespace morvena::cli
