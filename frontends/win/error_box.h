#pragma once
// How the window reports what went wrong: a modal box owned by the window,
// with the error icon, one OK button and the program's name as its caption.
// While it is open the window takes no input; when it closes, the window and
// the control that had the focus get them back.

#include "win/windows_api.h"

#include <string>
#include <string_view>

namespace morvena::win {

// The name the program goes by in its boxes, made from the path of its
// program file: the file name without its folder, cut at its first full
// stop, with the first character kept as it is and every later one in lower
// case ("C:\\Programs\\MORVENA.EXE" gives "MORVENA" -> "Morvena").
std::wstring ApplicationTitle(std::wstring_view programPath);

// The title of the running program file.
std::wstring RunningProgramTitle();

// The box of a run that failed, shown with MessageBoxA: the message with a
// full stop appended unless it ends in one or in a character of lower code
// such as ')' or '!' (ReportedMessage). Returns when the user has closed it.
void ShowFailedRunBox(HWND owner, std::string_view message);

// A box for any other failure, such as a file that could not be saved; the
// text, in UTF-8, may name a file in any language and is shown as it is.
void ShowErrorBox(HWND owner, std::string_view text);

}  // namespace morvena::win
