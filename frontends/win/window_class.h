#pragma once
// One window class for each kind of window, and one procedure for each that
// hands every message to the object of ours the window was made for: the
// object is passed to CreateWindowEx as its creation parameter and answers
// `LRESULT Handle(HWND window, UINT message, WPARAM, LPARAM)`. What a
// handler cannot finish is said in a box, and the window goes on: an
// exception must not travel through the system's code that called it.

#include "win/windows_api.h"

#include <exception>

#include "win/error_box.h"

namespace morvena::win {

// Registers a class of windows of this name, drawn on `background`, whose
// messages go to `procedure`; a second registration fails harmlessly.
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HBRUSH background);

// The outer size of an overlapped window (caption, frame, no menu) whose
// client area is `client`.
inline SIZE OuterSizeOf(SIZE client) {
  RECT frame{0, 0, client.cx, client.cy};
  ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// On WM_GETMINMAXINFO: the user makes the window no smaller than `minimum`.
inline void KeepNoSmallerThan(LPARAM minMaxInfo, SIZE minimum) {
  reinterpret_cast<MINMAXINFO*>(minMaxInfo)->ptMinTrackSize = POINT{minimum.cx, minimum.cy};
}

// The procedure of a class whose windows are made for objects of TWindow.
template <class TWindow>
LRESULT CALLBACK RoutedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* made = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made));
  }
  auto* object = reinterpret_cast<TWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (object == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  // The object hears of its window's end once, and nothing after it.
  if (message == WM_NCDESTROY) ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  try {
    return object->Handle(window, message, wParam, lParam);
  } catch (const std::exception& error) {
    ShowErrorBox(window, error.what());
    return 0;
  }
}

}  // namespace morvena::win
