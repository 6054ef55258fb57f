#include "cli/out_of_memory.h"

#include <cstring>
#include <exception>
#include <new>
#include <typeinfo>

#include <cxxabi.h>
#include <unistd.h>

#include "files/interrupt_cleanup.h"
#include "cli/command_line.h"

namespace morvena::cli {
namespace {

void WriteError(const char* text) {
  for (std::size_t left = std::strlen(text); left > 0;) {
    // In pieces that any C library's count fits (Windows' is an unsigned int).
    const ssize_t written = ::write(STDERR_FILENO, text, static_cast<unsigned>(left < 4096 ? left : 4096));
    if (written <= 0) return;
    text += written;
    left -= static_cast<std::size_t>(written);
  }
}

// The C++ runtime comes here when it cannot allocate an exception (its
// emergency reserve is itself allocated, and gone under a tight enough
// limit), or when an exception leaves a function that promised none. The
// first is memory; for the second the exception's type is all that can be
// learnt without allocating.
[[noreturn]] void OnTerminate() {
  RemoveGuardedFilesNow();
#ifdef __EMSCRIPTEN__
  // The WebAssembly runtime's exceptions do not tell their type here.
  const std::type_info* escaping = nullptr;
#else
  const std::type_info* escaping = abi::__cxa_current_exception_type();
#endif
  if (escaping == nullptr || *escaping == typeid(std::bad_alloc)) {
    ReportOutOfMemory();
  } else {
    WriteError("morvena-cli: internal error: an exception of type ");
    WriteError(escaping->name());
    WriteError(" escaped\n");
  }
  ::_exit(kExitUsage);
}

}  // namespace

void ReportOutOfMemory() { WriteError("morvena-cli: out of memory\n"); }

void EndQuietlyOnTerminate() { std::set_terminate(OnTerminate); }

}  // namespace morvena::cli
