#pragma once
// "Copy picture": the surface's pixels on the clipboard twice, as a
// device-independent bitmap (CF_DIB, which every program takes) and as the
// bytes of a PNG file (the registered format "PNG", which keeps the exact
// pixels for programs that know it), the same bytes morvena-cli --png writes.

#include "win/windows_api.h"

#include "canvas/image_canvas.h"

namespace morvena::win {

// The name of the PNG clipboard format.
inline constexpr const wchar_t* kPngClipboardFormat = L"PNG";

// Puts both on the clipboard in place of what it held, `owner` owning them.
// Throws std::runtime_error when the clipboard cannot be opened or filled.
void CopyPictureToClipboard(HWND owner, const TImageCanvas& canvas);

}  // namespace morvena::win
