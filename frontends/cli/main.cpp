#include <csignal>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "cli/command_line.h"
#include "cli/descriptor_streams.h"
#include "cli/out_of_memory.h"
#include "files/interrupt_cleanup.h"
#ifdef _WIN32
#include "cli/windows_process.h"
#endif
#ifdef __EMSCRIPTEN__
#include "cli/node_process.h"
#endif

int main(int argc, char** argv) {
  using morvena::cli::TDescriptorReadBuffer;
  using morvena::cli::TDescriptorWriteBuffer;
  morvena::cli::EndQuietlyOnTerminate();
  // A file-size limit (ulimit -f) is then a write that fails with "File too
  // large", reported and cleaned up as a full disk is, instead of a signal
  // that ends the program in the middle of a file.
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  morvena::TakeOverProgramSignals();
#ifdef __EMSCRIPTEN__
  morvena::cli::CloseWhatNodeOpenedInPlaceOfClosedStreams();
#endif
  // Even the stream buffers below may find no memory; RunCommandLine reports
  // whatever fails after they exist.
  try {
    TDescriptorReadBuffer inBuffer(STDIN_FILENO, "standard input");
    TDescriptorWriteBuffer outBuffer(STDOUT_FILENO, "standard output");
    std::istream in(&inBuffer);
    std::ostream out(&outBuffer);
    out.exceptions(std::ios::badbit);  // a failed write throws with its reason
    std::ios::sync_with_stdio(false);
#ifdef _WIN32
    static_cast<void>(argc);
    static_cast<void>(argv);
    const std::vector<std::string> windowsArgs = morvena::cli::PrepareWindowsProcess();
    const std::vector<std::string_view> args(windowsArgs.begin(), windowsArgs.end());
#else
    const std::vector<std::string_view> args(argv + 1, argv + argc);
#endif
    return morvena::cli::RunCommandLine(args, in, out, std::cerr);
  } catch (const std::bad_alloc&) {
    morvena::cli::ReportOutOfMemory();
  }
  return morvena::cli::kExitUsage;
}
