// TRemoveOnInterrupt on Windows: Ctrl-C, Ctrl-Break and the console window
// closing call a console control handler, on a thread of its own, instead
// of raising a signal. It removes every guarded file (all the temporaries of
// a set of outputs still waiting for their renames, each object guarding
// one) and ends the process as Windows' default handler would. A program started to ignore Ctrl-C
// (SetConsoleCtrlHandler(NULL, TRUE)) never sees the event and goes on.
#include "files/interrupt_cleanup.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

#include <windows.h>

namespace morvena {
namespace {

enum TSlotState : int { kFree, kFilling, kArmed, kRemoved };

// Longer names than MAX_PATH exist on Windows; a guarded name beyond this
// is not guarded, as on Linux beyond PATH_MAX.
constexpr std::size_t kMaxGuardedName = 4096;

struct TPendingFile {
  std::atomic<int> state{kFree};
  wchar_t path[kMaxGuardedName] = {};
};
std::array<TPendingFile, TRemoveOnInterrupt::kMaxPendingFiles> pendingFiles;
static_assert(std::atomic<int>::is_always_lock_free);

std::mutex installMutex;
int guardCount = 0;  // under installMutex

void RemovePendingFiles() {
  for (TPendingFile& file : pendingFiles) {
    int armed = kArmed;
    // The writer opened the file sharing deletion, so it goes even while the
    // writer holds it open (at the latest when the process ends).
    if (file.state.compare_exchange_strong(armed, kRemoved)) ::DeleteFileW(file.path);
  }
}

BOOL WINAPI OnConsoleControl(DWORD event) {
  RemovePendingFiles();
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    // As Windows' own handler ends a program on Ctrl-C, with the status that
    // says so; the handler of some runtimes (Wine's among them) ends it with
    // status 0, which would tell a script that the interrupted run succeeded.
    ::ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
  }
  return FALSE;  // closing, logging off, shutting down: the system ends the process
}

}  // namespace

TRemoveOnInterrupt::TRemoveOnInterrupt(const std::filesystem::path& path) {
  {
    const std::lock_guard<std::mutex> lock(installMutex);
    if (guardCount++ == 0) ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  }
  const std::wstring& text = path.native();
  if (text.size() >= kMaxGuardedName) return;
  for (int i = 0; i < kMaxPendingFiles; ++i) {
    TPendingFile& file = pendingFiles[static_cast<std::size_t>(i)];
    int expected = kFree;
    if (file.state.compare_exchange_strong(expected, kFilling)) {
      std::memcpy(file.path, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
      file.state.store(kArmed);
      slot_ = i;
      return;
    }
  }
}

TRemoveOnInterrupt::~TRemoveOnInterrupt() {
  if (slot_ >= 0) pendingFiles[static_cast<std::size_t>(slot_)].state.store(kFree);
  const std::lock_guard<std::mutex> lock(installMutex);
  if (--guardCount == 0) ::SetConsoleCtrlHandler(OnConsoleControl, FALSE);
}

void RemoveGuardedFilesNow() { RemovePendingFiles(); }

// For the whole run, not only while files are written: Wine's own handler
// would end a long batch with status 0, as if it had completed.
void TakeOverProgramSignals() { ::SetConsoleCtrlHandler(OnConsoleControl, TRUE); }

bool TRemoveOnInterrupt::Interrupted() const {
  return slot_ >= 0 && pendingFiles[static_cast<std::size_t>(slot_)].state.load() == kRemoved;
}

}  // namespace morvena
