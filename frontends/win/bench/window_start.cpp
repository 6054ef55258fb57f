// Starts the window as the program does and ends as soon as it and its
// controls have been painted for the first time: timing whole processes of
// it gives the start to the first frame. With --bare it shows instead a bare
// window of the same place and size holding thirty controls of the same
// kinds at the same places, with the system's own fonts and nothing else:
// no scaling, no surface of ours, no session. That is the floor Wine and the
// display set under the figure, timed side by side with it.

#include "win/windows_api.h"

#include <commctrl.h>
#include <objbase.h>

#include <cwchar>

#include "model/x87_control.h"
#include "win/form1.h"
#include "win/form_controls.h"
#include "win/wide_text.h"

namespace {

// Handles messages until no window of the thread needs painting.
int PaintOnce() {
  MSG message{};
  for (;;) {
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    if ((HIWORD(::GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0) return 0;
    ::MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

int ShowBareWindow(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ::DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = L"BareForm";
  ::RegisterClassExW(&windowClass);
  const HWND window = ::CreateWindowExW(0, L"BareForm", L"Form1", WS_OVERLAPPEDWINDOW, 329, 110, 640, 480, nullptr,
                                        nullptr, instance, nullptr);
  for (const morvena::win::TControlPlace& place : morvena::win::FormControls()) {
    const wchar_t* className = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD extendedStyle = 0;
    if (place.kind == morvena::win::TControlKind::kImage) style |= SS_WHITERECT;
    if (place.kind == morvena::win::TControlKind::kField) {
      className = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      extendedStyle = WS_EX_CLIENTEDGE;
    }
    if (place.kind == morvena::win::TControlKind::kButton) {
      className = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON;
    }
    ::CreateWindowExW(extendedStyle, className, morvena::win::WideOf(morvena::win::InitialTextOf(place)).c_str(),
                      style, place.rect.left, place.rect.top, place.rect.width, place.rect.height, window, nullptr,
                      instance, nullptr);
  }
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::UpdateWindow(window);
  return PaintOnce();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR commandLine, int /*startupShow*/) {
  morvena::UseModelX87ControlWord();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  if (std::wcsstr(commandLine, L"--bare") != nullptr) return ShowBareWindow(instance);
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  morvena::win::TForm1 form(instance);
  form.Show(SW_SHOWNORMAL);
  return PaintOnce();
}
