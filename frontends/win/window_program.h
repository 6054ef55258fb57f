#pragma once
// The window program from its command line to the end of its message loop:
// answers --help and --version, fills the fields from morvena-cli's nine run
// options, shows the main window as the start-up request asks and runs the
// message loop until the window is closed.

#include "win/windows_api.h"

namespace morvena::win {

class TForm1;

// The whole program after the floating-point environment is set; returns
// its exit status: 0 when the window was closed, 2 for a mistake on the
// command line (said in a box, since the program has no console).
int RunWindowProgram(HINSTANCE instance, int startupShow);

// Runs the message loop of `form` until WM_QUIT; returns its code.
int RunMessageLoop(TForm1& form);

// Hands one message to the window's keys or to its control: what the message
// loop does with every message it takes from the queue.
void DispatchFormMessage(TForm1& form, MSG& message);

}  // namespace morvena::win
