// morvena.exe, the window on Windows.

#include "win/windows_api.h"

#include "model/x87_control.h"
#include "win/window_program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int startupShow) {
  // First: the x87 unit as the model needs it. Windows may start the thread
  // with 53-bit precision, which would change the last bits of every run.
  morvena::UseModelX87ControlWord();
  return morvena::win::RunWindowProgram(instance, startupShow);
}
