#pragma once
// Writing an image canvas as PNG.

#include <filesystem>
#include <string>

#include "canvas/file_output.h"
#include "canvas/image_canvas.h"

namespace morvena {

// The canvas's pixels as the bytes of a PNG file: with a palette when the
// picture has at most 256 colours, as 8-bit RGB otherwise.
std::string EncodePng(const TImageCanvas& canvas);

// Writes EncodePng(canvas) to `path` with WriteOutput ("-" is standard
// output); throws TFileWriteError naming the file, e.g.
//   cannot write PNG file "out/plot.png": No such file or directory
void WritePng(const TImageCanvas& canvas, const std::filesystem::path& path);

}  // namespace morvena
