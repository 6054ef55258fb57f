#include "canvas/pixel_map.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace morvena {

std::string EncodePpm(const TImageCanvas& canvas) {
  std::string bytes =
      "P6\n" + std::to_string(canvas.Width()) + " " + std::to_string(canvas.Height()) + "\n255\n";
  const std::size_t header = bytes.size();
  const std::size_t pixels = static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height());
  bytes.resize(header + 3 * pixels);
  const std::uint32_t* bits = canvas.Bits();
  char* out = bytes.data() + header;
  for (std::size_t i = 0; i < pixels; ++i) {
    // Each pixel is 0xFFRRGGBB in a native word, whatever the byte order.
    const std::uint32_t pixel = bits[i];
    *out++ = static_cast<char>((pixel >> 16) & 0xFFu);
    *out++ = static_cast<char>((pixel >> 8) & 0xFFu);
    *out++ = static_cast<char>(pixel & 0xFFu);
  }
  return bytes;
}

}  // namespace morvena
