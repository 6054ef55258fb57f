#pragma once
// The window's client area scrolls once it is smaller than the extent of
// its controls: the scroll bars appear of themselves and carry the controls
// along; a client area large enough hides them and scrolls back. Resizing
// moves nothing else: every control keeps its place from the top-left
// corner of the scrolled area.

#include "win/windows_api.h"

namespace morvena::win {

class TFormScroller {
 public:
  // The controls reach `extent` pixels across and down from the area's
  // top-left corner.
  void SetExtent(SIZE extent) { extent_ = extent; }

  // Shows or hides the bars for the client area as it is now, and scrolls
  // back what a larger area no longer needs scrolled. On WM_SIZE.
  void Fit(HWND window);

  // A request of a scroll bar (WM_HSCROLL: SB_HORZ, WM_VSCROLL: SB_VERT).
  void Scroll(HWND window, int bar, WPARAM request);

  // A turn of the mouse wheel, in WHEEL_DELTA units.
  void Wheel(HWND window, int delta);

  // Carries out WM_HSCROLL, WM_VSCROLL and WM_MOUSEWHEEL; false for any
  // other message.
  bool TakeScrollMessage(HWND window, UINT message, WPARAM wParam);

  // How far the area is scrolled now.
  POINT Position() const { return position_; }

 private:
  void ScrollTo(HWND window, int bar, int position);

  SIZE extent_{};
  POINT position_{};
  bool fitting_ = false;
};

}  // namespace morvena::win
