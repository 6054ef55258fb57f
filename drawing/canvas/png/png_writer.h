#pragma once
// An image canvas as the bytes of a PNG file; the file writer (files/)
// writes them.

#include <string>

#include "canvas/image_canvas.h"

namespace morvena {

// The canvas's pixels as the bytes of a PNG file: with a palette when the
// picture has at most 256 colours, as 8-bit RGB otherwise.
std::string EncodePng(const TImageCanvas& canvas);

}  // namespace morvena
