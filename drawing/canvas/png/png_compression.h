#pragma once
// How a picture's rows are compressed, the same in both PNG encoders.

#include <zlib.h>

namespace morvena::png_detail {

// A plot is long runs of one colour. Run-length deflate on unfiltered rows
// takes a fifth of the time of the default settings for a file under twice
// the size. Run-length matches reach back one byte only, so a small window
// and small buffers lose almost nothing and spare the first touch of 250 kB
// of memory.
inline constexpr int kCompressionLevel = 1;
inline constexpr int kCompressionStrategy = Z_RLE;
inline constexpr int kCompressionWindowBits = 10;
inline constexpr int kCompressionMemLevel = 3;

}  // namespace morvena::png_detail
