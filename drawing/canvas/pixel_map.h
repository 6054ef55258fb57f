#pragma once
// An image canvas as the bytes of a binary PPM file (P6): a short text header
// and the pixels uncompressed. Any image tool reads it, and writing it needs
// no library, so every build of the program writes the same bytes for the
// same picture.

#include <string>

#include "canvas/image_canvas.h"

namespace morvena {

// "P6\n<width> <height>\n255\n", then each pixel's red, green and blue byte,
// row after row from the top. The canvas is opaque, so nothing is lost.
std::string EncodePpm(const TImageCanvas& canvas);

}  // namespace morvena
