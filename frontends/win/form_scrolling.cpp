#include "win/form_scrolling.h"

#include <initializer_list>

namespace morvena::win {

namespace {

// One step of a scroll bar's arrow, in pixels.
constexpr int kLineStep = 8;

LONG& Along(POINT& point, int bar) { return bar == SB_HORZ ? point.x : point.y; }
LONG Along(SIZE size, int bar) { return bar == SB_HORZ ? size.cx : size.cy; }

SIZE ClientSize(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  return {client.right, client.bottom};
}

}  // namespace

void TFormScroller::Fit(HWND window) {
  // Showing or hiding one bar resizes the client area and comes back here;
  // the outer call goes on until the area stays as it is.
  if (fitting_) return;
  fitting_ = true;
  for (int round = 0; round < 3; ++round) {
    const SIZE before = ClientSize(window);
    for (const int bar : {SB_HORZ, SB_VERT}) {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_RANGE | SIF_PAGE;
      info.nMin = 0;
      info.nMax = Along(extent_, bar) - 1;
      info.nPage = static_cast<UINT>(Along(ClientSize(window), bar));
      ::SetScrollInfo(window, bar, &info, TRUE);
      // A larger page may have moved the position back.
      info.fMask = SIF_POS;
      ::GetScrollInfo(window, bar, &info);
      ScrollTo(window, bar, info.nPos);
    }
    const SIZE after = ClientSize(window);
    if (after.cx == before.cx && after.cy == before.cy) break;
  }
  fitting_ = false;
}

void TFormScroller::Scroll(HWND window, int bar, WPARAM request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ::GetScrollInfo(window, bar, &info);
  int position = info.nPos;
  switch (LOWORD(request)) {
    case SB_LINEUP:
      position -= kLineStep;
      break;
    case SB_LINEDOWN:
      position += kLineStep;
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = info.nMin;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  info.fMask = SIF_POS;
  info.nPos = position;
  ::SetScrollInfo(window, bar, &info, TRUE);
  ::GetScrollInfo(window, bar, &info);  // kept within the range by the bar
  ScrollTo(window, bar, info.nPos);
}

void TFormScroller::Wheel(HWND window, int delta) {
  // Only a window that has a vertical bar to move scrolls.
  if ((::GetWindowLongW(window, GWL_STYLE) & WS_VSCROLL) == 0) return;
  const int lines = delta / WHEEL_DELTA * 3;
  for (int i = 0; i < (lines < 0 ? -lines : lines); ++i) {
    Scroll(window, SB_VERT, lines < 0 ? SB_LINEDOWN : SB_LINEUP);
  }
}

bool TFormScroller::TakeScrollMessage(HWND window, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_HSCROLL:
      Scroll(window, SB_HORZ, wParam);
      return true;
    case WM_VSCROLL:
      Scroll(window, SB_VERT, wParam);
      return true;
    case WM_MOUSEWHEEL:
      Wheel(window, GET_WHEEL_DELTA_WPARAM(wParam));
      return true;
    default:
      return false;
  }
}

void TFormScroller::ScrollTo(HWND window, int bar, int position) {
  LONG& now = Along(position_, bar);
  const int by = position - now;
  if (by == 0) return;
  now = position;
  ::ScrollWindowEx(window, bar == SB_HORZ ? -by : 0, bar == SB_VERT ? -by : 0, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

}  // namespace morvena::win
