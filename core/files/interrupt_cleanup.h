#pragma once
// Removing half-written temporary files when a signal ends the program:
// on POSIX systems by signals and descriptors of folders, on Windows by the
// console's control events and full wide-character paths.

#include <string_view>
#ifdef _WIN32
#include <filesystem>
#endif

namespace morvena {

// While an object of this class lives, each signal whose default action
// ends the program and that a user or the system sends to a program at work
// (hang-up, Ctrl-C, Ctrl-\, kill, a reader that has gone, an alarm, the two
// user signals and a file-size limit: HUP, INT, QUIT, TERM, PIPE, ALRM,
// USR1, USR2, XFSZ) first removes the file `name` in the folder open as
// `folder` (a descriptor that must stay open as long as the object) and then
// takes the action that was set for the signal before: by default the
// process ends by that signal. The file is removed relative to the folder,
// so it goes even when the folder has been renamed or moved meanwhile. A
// signal the process ignores stays ignored. (Under node, where no signal
// reaches the program, the signals are held instead and end it once the
// command is done; interrupt_cleanup.cpp says how.) Any number of objects may live at once, in any threads; up to
// kMaxPendingFiles of them guard their file, the others none.
class TRemoveOnInterrupt {
 public:
  static constexpr int kMaxPendingFiles = 16;

#ifdef _WIN32
  // Windows has no signals and no folders held open: Ctrl-C, Ctrl-Break and
  // the console window closing (the console's control events) first remove
  // the file at `path`, by its full name; Ctrl-C and Ctrl-Break then end the
  // program with STATUS_CONTROL_C_EXIT (interrupt_cleanup_windows.cpp).
  explicit TRemoveOnInterrupt(const std::filesystem::path& path);
#else
  TRemoveOnInterrupt(int folder, std::string_view name);
#endif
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

// Called once at the start of a program, so that a signal ends it as it
// ends the native program whatever it is doing. On Linux the default
// actions already do. On Windows Ctrl-C and Ctrl-Break end it with
// STATUS_CONTROL_C_EXIT (after removing any guarded file). Under node
// SIGUSR1, which would open node's inspector, is held and ends the program
// by that signal once the command is done, and SIGXFSZ is ignored.
void TakeOverProgramSignals();

}  // namespace morvena
