#pragma once
// Reading a PNG file back into pixels, for tests that check what was written.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace morvena {

struct TPngImage {
  int width = 0;
  int height = 0;
  // Row after row from the top, each 0xAARRGGBB, as TImageCanvas::Bits()
  // holds them (alpha 0xFF for an image without alpha).
  std::vector<std::uint32_t> pixels;
  friend bool operator==(const TPngImage&, const TPngImage&) = default;
};

// Reads any PNG file that libpng reads, converted to 8-bit RGBA.
// Throws std::runtime_error naming the file and libpng's reason.
TPngImage ReadPng(const std::filesystem::path& path);

}  // namespace morvena
