#include "canvas/png/png_reader.h"

#include <stdexcept>
#include <string>

#include <png.h>

namespace morvena {

TPngImage ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const auto fail = [&] {
    const std::string reason = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot read PNG file \"" + path.string() + "\": " + reason);
  };
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    fail();
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
    fail();
  }
  TPngImage result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.pixels.resize(bytes.size() / 4);
  for (std::size_t i = 0; i < result.pixels.size(); ++i) {
    const std::uint8_t* rgba = &bytes[4 * i];
    result.pixels[i] = (std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) |
                       (std::uint32_t{rgba[1]} << 8) | std::uint32_t{rgba[2]};
  }
  return result;
}

}  // namespace morvena
