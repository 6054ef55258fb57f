// EncodePng in a build without libpng (the Windows one): the same bytes,
// through zlib alone.
#include "png/png_writer.h"

#include "png/zlib_png_encoder.h"

namespace morvena {

std::string EncodePng(const TImageCanvas& canvas) { return EncodePngWithZlib(canvas); }

}  // namespace morvena
