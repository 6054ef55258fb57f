#pragma once
// The window program from its command line to the end of its event loop:
// all that main does, written once for the program and for the benchmark
// that times the program to its first frame.

#include <functional>

namespace morvena {

class TForm1;

// Answers --help and --version without a display, fills the fields from
// morvena-cli's nine run options, refuses what is neither one of its
// options nor one of Qt's, opens the main window with its menus and
// companion windows and runs the event loop; returns the exit status.
// `beforeShow`, where given, sees the main window once it is complete and
// just before it is shown.
int RunWindowProgram(int argc, char* argv[], const std::function<void(TForm1&)>& beforeShow = {});

}  // namespace morvena
