// EncodePng in a build without libpng (the Windows one): the same bytes,
// through zlib alone.
#include "canvas/png/png_writer.h"

#include "canvas/png/zlib_png_encoder.h"

namespace morvena {

std::string EncodePng(const TImageCanvas& canvas) { return EncodePngWithZlib(canvas); }

}  // namespace morvena
