// Looks at the real morvena.exe from another process, as the program test
// (program_test.sh) needs it and as the Windows API shows it to any
// program: where the window's controls are on the screen, what its boxes
// say, and how it starts and ends.
//
//   window_probe start SHOW PROGRAM [ARGUMENT...]
//       starts PROGRAM as the desktop starts it with the show request SHOW
//       (a number: 1 normal, 3 maximized, 7 minimized without activation),
//       waits for its window and prints "STATE LEFT TOP WIDTH HEIGHT" of its
//       outer rectangle (STATE: normal, maximized or minimized), asks it to
//       close as its close box does and prints "exit STATUS"
//   window_probe surface | button
//       prints "LEFT TOP WIDTH HEIGHT" of the surface or the button "Rataj"
//       of the window, on the screen
//   window_probe maximize
//       maximizes the window, as its maximize box does, and waits until it is
//   window_probe close
//       closes every window of the program, as their close boxes do, and
//       waits until they are gone
//   window_probe menu
//       waits for a popup menu to be open (the window tests read its items
//       in the program's own process)
//   window_probe box CAPTION
//       prints the text of the open message box of that caption, then the
//       caption of each of its buttons, a line each, and presses the first
//
// Waits up to 20 s for what it looks for; exits 1 when it is not there.

#include "win/windows_api.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "win/wide_text.h"

namespace {

using namespace std::chrono_literals;
using morvena::win::Utf8Of;

template <typename Find>
HWND WaitFor(Find find) {
  const auto end = std::chrono::steady_clock::now() + 20s;
  HWND window = nullptr;
  while ((window = find()) == nullptr && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(20ms);
  return window;
}

HWND Form(DWORD process = 0) {
  for (HWND window = ::FindWindowExW(nullptr, nullptr, L"TForm1", L"Form1"); window != nullptr;
       window = ::FindWindowExW(nullptr, window, L"TForm1", L"Form1")) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (::IsWindowVisible(window) != FALSE && (process == 0 || owner == process)) return window;
  }
  return nullptr;
}

void PrintRect(const RECT& rect) {
  std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

std::wstring TextOf(HWND window) {
  wchar_t text[2048] = {};
  ::GetWindowTextW(window, text, 2048);
  return text;
}

int Start(int show, int argc, wchar_t** argv) {
  std::wstring line;
  for (int i = 0; i < argc; ++i) line += (i > 0 ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION process{};
  if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process) ==
      FALSE) {
    std::fprintf(stderr, "cannot start %s\n", Utf8Of(line).c_str());
    return 1;
  }
  const HWND form = WaitFor([&] { return Form(process.dwProcessId); });
  if (form == nullptr) {
    std::fprintf(stderr, "no window came\n");
    ::TerminateProcess(process.hProcess, 1);
    return 1;
  }
  const char* state = ::IsZoomed(form) != FALSE ? "maximized" : ::IsIconic(form) != FALSE ? "minimized" : "normal";
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  ::GetWindowPlacement(form, &placement);
  std::printf("%s ", state);
  PrintRect(placement.rcNormalPosition);
  ::PostMessageW(form, WM_CLOSE, 0, 0);
  ::WaitForSingleObject(process.hProcess, 20000);
  DWORD status = 259;
  ::GetExitCodeProcess(process.hProcess, &status);
  std::printf("exit %lu\n", status);
  return 0;
}

int Control(const wchar_t* className, const wchar_t* caption) {
  const HWND form = WaitFor([] { return Form(); });
  const HWND control = form == nullptr ? nullptr : ::FindWindowExW(form, nullptr, className, caption);
  if (control == nullptr) return 1;
  RECT rect{};
  ::GetWindowRect(control, &rect);
  PrintRect(rect);
  return 0;
}

int Maximize() {
  const HWND form = WaitFor([] { return Form(); });
  if (form == nullptr) return 1;
  ::ShowWindowAsync(form, SW_MAXIMIZE);
  return WaitFor([form] { return ::IsZoomed(form) != FALSE ? form : nullptr; }) != nullptr ? 0 : 1;
}

int Close() {
  for (HWND form = Form(); form != nullptr; form = Form()) {
    ::PostMessageW(form, WM_CLOSE, 0, 0);
    if (WaitFor([form] { return ::IsWindow(form) == FALSE ? form : nullptr; }) == nullptr) return 1;
  }
  return 0;
}

int Menu() {
  // Wine keeps a menu's items in the process that made it; its window is
  // what another process sees.
  const HWND window = WaitFor([] {
    const HWND found = ::FindWindowW(L"#32768", nullptr);
    return found != nullptr && ::IsWindowVisible(found) != FALSE ? found : nullptr;
  });
  return window != nullptr ? 0 : 1;
}

int Box(const wchar_t* caption) {
  // Ready once it is shown: its controls are made before.
  const HWND box = WaitFor([caption] {
    const HWND found = ::FindWindowW(L"#32770", caption);
    return found != nullptr && ::IsWindowVisible(found) != FALSE ? found : nullptr;
  });
  if (box == nullptr) return 1;
  std::printf("%s\n", Utf8Of(TextOf(::GetDlgItem(box, 0xFFFF))).c_str());
  HWND first = nullptr;
  for (HWND button = ::FindWindowExW(box, nullptr, L"Button", nullptr); button != nullptr;
       button = ::FindWindowExW(box, button, L"Button", nullptr)) {
    if (::IsWindowVisible(button) == FALSE) continue;
    std::printf("%s\n", Utf8Of(TextOf(button)).c_str());
    if (first == nullptr) first = button;
  }
  std::fflush(stdout);
  if (first != nullptr) ::SendMessageW(first, BM_CLICK, 0, 0);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"start" && argc > 3) return Start(std::stoi(argv[2]), argc - 3, argv + 3);
  if (command == L"surface") return Control(L"TImage", nullptr);
  if (command == L"button") return Control(L"Button", L"Rataj");
  if (command == L"maximize") return Maximize();
  if (command == L"close") return Close();
  if (command == L"menu") return Menu();
  if (command == L"box" && argc > 2) return Box(argv[2]);
  std::fprintf(stderr, "usage: window_probe start SHOW PROGRAM [ARGUMENT...] | surface | button | maximize | close | menu | box CAPTION\n");
  return 2;
}
