#include "win/window_program.h"

#include <commctrl.h>
#include <objbase.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "win/error_box.h"
#include "win/form1.h"
#include "win/program_options.h"
#include "win/wide_text.h"

namespace morvena::win {

namespace {

// A handle to a file or pipe the program was started with; a program
// started from the desktop has none.
bool Writable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// --help and --version go where the caller reads them: to standard output
// where there is one (a command prompt's redirection, a script), in a box
// where there is none.
int Answer(const std::string& text) {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (!Writable(output)) {
    ::MessageBoxW(nullptr, WideOf(text).c_str(), RunningProgramTitle().c_str(), MB_ICONINFORMATION | MB_OK);
    return 0;
  }
  DWORD written = 0;
  const bool whole = ::WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != FALSE &&
                     written == text.size();
  return whole ? 0 : kUsageStatus;
}

int OpenWindow(HINSTANCE instance, int startupShow, const TFieldTexts& fields) {
  // The save dialog and the screen readers' objects live in COM's
  // single-threaded apartment of the window's thread.
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  int status = 0;
  {
    TForm1 form(instance);
    form.EndLoopWhenClosed();
    form.FillFields(fields);
    form.Show(startupShow);
    status = RunMessageLoop(form);
  }
  if (SUCCEEDED(com)) ::CoUninitialize();
  return status;
}

}  // namespace

int RunWindowProgram(HINSTANCE instance, int startupShow) {
  const std::vector<std::string> arguments = ProgramArguments();
  const TProgramRequest request = RequestOf(std::vector<std::string_view>(arguments.begin(), arguments.end()));
  if (const auto* answer = std::get_if<TAnswer>(&request)) return Answer(answer->text);
  if (const auto* mistake = std::get_if<TUsageError>(&request)) {
    ShowErrorBox(nullptr, mistake->message);
    return kUsageStatus;
  }
  return OpenWindow(instance, startupShow, std::get<TOpenWindow>(request).fields);
}

void DispatchFormMessage(TForm1& form, MSG& message) {
  if (form.TakeFormMessage(message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

int RunMessageLoop(TForm1& form) {
  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) DispatchFormMessage(form, message);
  return static_cast<int>(message.wParam);
}

}  // namespace morvena::win
