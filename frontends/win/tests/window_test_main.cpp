// The window's tests run in one thread that owns the windows it makes, as the
// program's own thread does, with COM and Windows' controls set up as the
// program sets them up.
#include "win/windows_api.h"
#include <commctrl.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include "model/x87_control.h"

int main(int argc, char** argv) {
  morvena::UseModelX87ControlWord();
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  ::CoUninitialize();
  return status;
}
