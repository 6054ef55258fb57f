#include "files/interrupt_cleanup.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Under node no signal reaches the WebAssembly program: node's own handler
// ends the process at once, in the middle of a write, or, once a listener
// is installed, runs it only when the program has returned to node's event
// loop. So while files are written the ending signals are held: the write
// completes (or fails and its temporary goes), and when the command is done
// a listener ends the process by the signal that came. The runtime is kept
// alive past the program's exit for that, and one turn of node's loop is
// asked for, in which a signal that came is read; without one node exits
// with the program's status.
EM_JS(void, HoldEndingSignalsUnderNode, (), {
  if (typeof process === "undefined" || Module.morvenaHoldsSignals) return;
  Module.morvenaHoldsSignals = true;
  runtimeKeepaliveCounter += 1;
  // One turn of the loop after the program, in which a held signal is read.
  setTimeout(() => {}, 1);
  for (const name of ["SIGHUP", "SIGINT", "SIGQUIT", "SIGTERM", "SIGALRM", "SIGUSR2"]) {
    if (process.listenerCount(name) > 0) continue;
    process.on(name, () => {
      process.removeAllListeners(name);
      process.kill(process.pid, name);
    });
  }
});


// From the start of the program: SIGUSR1 would open node's inspector, a
// debugger's port that any local user could then reach; a listener takes
// it from node, holds it like the others, and ends the program by it once
// the command is done (138, as natively). SIGXFSZ is ignored, as the native
// program ignores it, so that a file-size limit is a write that fails
// ("File too large") rather than the end of node.
EM_JS(void, TakeOverNodeSignals, (), {
  if (typeof process === "undefined") return;
  runtimeKeepaliveCounter += 1;
  setTimeout(() => {}, 1);
  if (process.listenerCount("SIGUSR1") === 0) {
    process.on("SIGUSR1", () => {
      process.removeAllListeners("SIGUSR1");
      process.kill(process.pid, "SIGUSR1");
    });
  }
  if (process.listenerCount("SIGXFSZ") === 0) process.on("SIGXFSZ", () => {});
});

#endif

namespace morvena {
namespace {

enum TSlotState : int { kFree, kFilling, kArmed, kRemoved };

// The handler may run at any moment in any thread, so what it reads is plain
// memory published through lock-free atomics, and all it calls is unlink,
// sigaction and raise.
struct TPendingFile {
  std::atomic<int> state{kFree};
  int folder = -1;
  char name[NAME_MAX + 1] = {};
};
std::array<TPendingFile, TRemoveOnInterrupt::kMaxPendingFiles> pendingFiles;
static_assert(std::atomic<int>::is_always_lock_free);

std::mutex installMutex;
int guardCount = 0;  // under installMutex

void RemovePendingFiles() {
  for (TPendingFile& file : pendingFiles) {
    int armed = kArmed;
    if (file.state.compare_exchange_strong(armed, kRemoved)) ::unlinkat(file.folder, file.name, 0);
  }
}

#ifdef __EMSCRIPTEN__
void InstallHandlers() { HoldEndingSignalsUnderNode(); }

// The listeners stay: a signal held during the write ends the process once
// the command is done.
void RestoreHandlers() {}
#else
constexpr std::array kInterruptSignals{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXFSZ};
std::array<struct sigaction, kInterruptSignals.size()> previousActions{};
std::array<bool, kInterruptSignals.size()> handlerInstalled{};

void OnInterrupt(int signal, siginfo_t* info, void* context) {
  RemovePendingFiles();
  std::size_t index = 0;
  while (kInterruptSignals[index] != signal) ++index;
  const struct sigaction& previous = previousActions[index];
  if ((previous.sa_flags & SA_SIGINFO) != 0) {
    previous.sa_sigaction(signal, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
  } else {
    // The signal is blocked while its handler runs: raised again under the
    // default action, it ends the process as soon as this handler returns.
    ::sigaction(signal, &previous, nullptr);
    ::raise(signal);
  }
}

void InstallHandlers() {
  for (std::size_t i = 0; i < kInterruptSignals.size(); ++i) {
    struct sigaction current {};
    ::sigaction(kInterruptSignals[i], nullptr, &current);
    // A program started to ignore hang-ups (nohup) or interrupts (a
    // background job) goes on ignoring them.
    handlerInstalled[i] = (current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_IGN;
    if (!handlerInstalled[i]) continue;
    previousActions[i] = current;
    struct sigaction action {};
    action.sa_sigaction = OnInterrupt;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(kInterruptSignals[i], &action, nullptr);
  }
}

void RestoreHandlers() {
  for (std::size_t i = 0; i < kInterruptSignals.size(); ++i) {
    if (handlerInstalled[i]) ::sigaction(kInterruptSignals[i], &previousActions[i], nullptr);
  }
}
#endif

}  // namespace

TRemoveOnInterrupt::TRemoveOnInterrupt(int folder, std::string_view name) {
  {
    const std::lock_guard<std::mutex> lock(installMutex);
    if (guardCount++ == 0) InstallHandlers();
  }
  if (name.size() > NAME_MAX) return;
  for (int i = 0; i < kMaxPendingFiles; ++i) {
    TPendingFile& file = pendingFiles[static_cast<std::size_t>(i)];
    int expected = kFree;
    if (file.state.compare_exchange_strong(expected, kFilling)) {
      file.folder = folder;
      std::memcpy(file.name, name.data(), name.size());
      file.name[name.size()] = '\0';
      file.state.store(kArmed);
      slot_ = i;
      return;
    }
  }
}

TRemoveOnInterrupt::~TRemoveOnInterrupt() {
  if (slot_ >= 0) pendingFiles[static_cast<std::size_t>(slot_)].state.store(kFree);
  const std::lock_guard<std::mutex> lock(installMutex);
  if (--guardCount == 0) RestoreHandlers();
}

void RemoveGuardedFilesNow() { RemovePendingFiles(); }

void TakeOverProgramSignals() {
#ifdef __EMSCRIPTEN__
  TakeOverNodeSignals();
#endif
}

bool TRemoveOnInterrupt::Interrupted() const {
  return slot_ >= 0 && pendingFiles[static_cast<std::size_t>(slot_)].state.load() == kRemoved;
}

}  // namespace morvena
