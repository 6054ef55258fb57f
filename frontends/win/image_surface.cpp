/*
 * Shows a pixel canvas in a child window without copying it first. ShowCanvas keeps the bare
 * pointer in the window's user data and asks for a repaint; the window procedure reads it back
 * through ShownCanvas whenever it paints or erases. Changes to the pixels appear only after the
 * window is invalidated again.
 */
#include "win/image_surface.h"

#include "win/window_class.h"

namespace morvena::win {

namespace {

void Paint(HWND image) {
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run even without a canvas, since they validate the window; otherwise
  // WM_PAINT would keep coming.
  const HDC dc = ::BeginPaint(image, &paint);
  if (const TImageCanvas* canvas = ShownCanvas(image)) {
    const BITMAPINFO info = TopDownBitmapInfo(*canvas);
    ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(canvas->Width()), static_cast<DWORD>(canvas->Height()), 0, 0, 0,
                        static_cast<UINT>(canvas->Height()), canvas->Bits(), &info, DIB_RGB_COLORS);
  }
  ::EndPaint(image, &paint);
}

LRESULT CALLBACK ImageProcedure(HWND image, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(image);
      return 0;
    case WM_ERASEBKGND:
      // The canvas covers the window; erasing first would only flicker. A
      // window without a canvas is erased as usual.
      if (ShownCanvas(image) != nullptr) return 1;
      break;
    default:
      break;
  }
  return ::DefWindowProcW(image, message, wParam, lParam);
}

}  // namespace

void RegisterImageClass(HINSTANCE instance) {
  RegisterWindowClass(instance, kImageClassName, ImageProcedure, ::GetSysColorBrush(COLOR_BTNFACE));
}

void ShowCanvas(HWND image, const TImageCanvas* canvas) {
  ::SetWindowLongPtrW(image, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(canvas));
  ::InvalidateRect(image, nullptr, TRUE);
}

const TImageCanvas* ShownCanvas(HWND image) {
  // User data starts as zero, so a new window reads as having no canvas.
  return reinterpret_cast<const TImageCanvas*>(::GetWindowLongPtrW(image, GWLP_USERDATA));
}

BITMAPINFO TopDownBitmapInfo(const TImageCanvas& canvas) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = canvas.Width();
  info.bmiHeader.biHeight = -canvas.Height();  // negative: the first row is the top one
  info.bmiHeader.biPlanes = 1;
  // At four bytes a pixel each row already meets the bitmap's four-byte row alignment, so rows
  // follow one another without padding.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace morvena::win
