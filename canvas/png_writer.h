#pragma once
// Writing an image canvas to a PNG file.

#include <filesystem>
#include <stdexcept>

#include "canvas/image_canvas.h"

namespace morvena {

// A PNG file that could not be written. The message is one line naming the
// file and the reason, e.g.
//   cannot write PNG file "out/plot.png": No such file or directory
class TPngWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the canvas's pixels to `path` as an 8-bit RGB PNG, whole or not at
// all: the image goes to a new temporary file in the same folder, which is
// then renamed over `path`, so a reader sees either the old file or the
// complete new one. On any failure the temporary file is removed, `path` is
// left as it was, and TPngWriteError is thrown. An existing `path` must be a
// regular file or a symbolic link; a link is replaced by the file, not
// followed.
// (The data is not synced to the disk before the rename: a crash of the
// machine itself may still leave an empty file.)
void WritePng(const TImageCanvas& canvas, const std::filesystem::path& path);

}  // namespace morvena
