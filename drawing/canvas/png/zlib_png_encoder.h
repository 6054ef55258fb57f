#pragma once
// The PNG encoder of a build that has zlib but no libpng (the Windows one):
// the very bytes libpng writes with our settings (png/png_writer.cpp), chunk
// for chunk, so a picture is the same file on every build. The native tests
// hold the two to each other over many sizes and colour counts.

#include <string>

#include "canvas/image_canvas.h"

namespace morvena {

std::string EncodePngWithZlib(const TImageCanvas& canvas);

}  // namespace morvena
