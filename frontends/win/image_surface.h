#pragma once
// Image1, the drawing surface: a child window that shows a pixel canvas one
// to one from its top-left corner, painted straight from the canvas's own
// memory. It takes no focus; a right click on it asks its parent for the
// context menu, as any window does.

#include "win/windows_api.h"

#include "canvas/image_canvas.h"

namespace morvena::win {

inline constexpr const wchar_t* kImageClassName = L"TImage";

// Registers the window class once per process.
void RegisterImageClass(HINSTANCE instance);

// Shows `canvas`, which must outlive the window or be replaced first; null
// shows the window's background. Repaints the window.
void ShowCanvas(HWND image, const TImageCanvas* canvas);

// The canvas a window of the class shows, or null.
const TImageCanvas* ShownCanvas(HWND image);

// The canvas's pixels in the layout of a 32-bit top-down device-independent
// bitmap: the canvas keeps each pixel as 0xFFRRGGBB in a native word, which
// is blue, green, red and an unused byte in memory, as BI_RGB reads it.
BITMAPINFO TopDownBitmapInfo(const TImageCanvas& canvas);

}  // namespace morvena::win
