#include "win/picture_clipboard.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "canvas/png/png_writer.h"

namespace morvena::win {

namespace {

// Movable global memory holding `size` bytes written by `fill`, as the
// clipboard takes it; null when there is no memory.
template <typename Fill>
HGLOBAL GlobalBytes(std::size_t size, Fill fill) {
  const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return nullptr;
  fill(static_cast<std::uint8_t*>(::GlobalLock(memory)));
  ::GlobalUnlock(memory);
  return memory;
}

// The canvas as a packed bitmap: a header and 32-bit rows from the bottom up,
// the layout every reader of CF_DIB knows.
HGLOBAL DeviceIndependentBitmap(const TImageCanvas& canvas) {
  const auto width = static_cast<std::size_t>(canvas.Width());
  const auto height = static_cast<std::size_t>(canvas.Height());
  const std::size_t rowBytes = width * sizeof(std::uint32_t);
  return GlobalBytes(sizeof(BITMAPINFOHEADER) + rowBytes * height, [&](std::uint8_t* bytes) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = canvas.Width();
    header.biHeight = canvas.Height();
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(rowBytes * height);
    std::memcpy(bytes, &header, sizeof header);
    std::uint8_t* rows = bytes + sizeof header;
    for (std::size_t y = 0; y < height; ++y) {
      std::memcpy(rows + (height - 1 - y) * rowBytes, canvas.Bits() + y * width, rowBytes);
    }
  });
}

HGLOBAL PngBytes(const TImageCanvas& canvas) {
  const std::string png = EncodePng(canvas);
  return GlobalBytes(png.size(), [&png](std::uint8_t* bytes) { std::memcpy(bytes, png.data(), png.size()); });
}

}  // namespace

void CopyPictureToClipboard(HWND owner, const TImageCanvas& canvas) {
  const UINT pngFormat = ::RegisterClipboardFormatW(kPngClipboardFormat);
  const HGLOBAL bitmap = DeviceIndependentBitmap(canvas);
  const HGLOBAL png = PngBytes(canvas);
  if (bitmap == nullptr || png == nullptr || ::OpenClipboard(owner) == FALSE) {
    ::GlobalFree(bitmap);
    ::GlobalFree(png);
    throw std::runtime_error("the picture could not be copied: the clipboard is not free");
  }
  ::EmptyClipboard();
  // The clipboard owns what it takes.
  const bool tookBitmap = ::SetClipboardData(CF_DIB, bitmap) != nullptr;
  const bool tookPng = ::SetClipboardData(pngFormat, png) != nullptr;
  ::CloseClipboard();
  if (!tookBitmap) ::GlobalFree(bitmap);
  if (!tookPng) ::GlobalFree(png);
  if (!tookBitmap || !tookPng) throw std::runtime_error("the picture could not be copied to the clipboard");
}

}  // namespace morvena::win
