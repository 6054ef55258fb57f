#pragma once
// Removing a half-written temporary file when the user interrupts the program.

#include <filesystem>

namespace morvena {

// While an object of this class lives, SIGINT, SIGTERM or SIGHUP first removes
// the file at `path` (an absolute or relative path, as given) and then takes
// the action that was set for the signal before: by default the process ends
// by that signal. A signal the process ignores stays ignored. Any number of
// objects may live at once, in any threads; up to kMaxPendingFiles of them
// guard their file, the others none.
class TRemoveOnInterrupt {
 public:
  static constexpr int kMaxPendingFiles = 16;

  explicit TRemoveOnInterrupt(const std::filesystem::path& path);
  ~TRemoveOnInterrupt();
  TRemoveOnInterrupt(const TRemoveOnInterrupt&) = delete;
  TRemoveOnInterrupt& operator=(const TRemoveOnInterrupt&) = delete;

  // True once a signal has removed the file.
  bool Interrupted() const;

 private:
  int slot_ = -1;
};

// Removes every file that a TRemoveOnInterrupt guards, at once. For a program
// that must end without unwinding (memory gone); it allocates nothing and is
// safe in a signal handler.
void RemoveGuardedFilesNow();

}  // namespace morvena
