#pragma once
// Text measured as the screen writes it: a font selected into the screen's
// context for one measurement, and put back.

#include "win/windows_api.h"

namespace morvena::win {

// What `measure(dc)` gives with `font` selected into the screen's context.
template <typename Measure>
auto MeasureIn(HFONT font, Measure measure) {
  const HDC screen = ::GetDC(nullptr);
  const HGDIOBJ before = ::SelectObject(screen, font);
  auto result = measure(screen);
  ::SelectObject(screen, before);
  ::ReleaseDC(nullptr, screen);
  return result;
}

}  // namespace morvena::win
