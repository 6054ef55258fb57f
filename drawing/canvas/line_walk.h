#pragma once
// The pixels of an integer line and the stretch of them that lies in a
// rectangle, found in exact 128-bit arithmetic for any 64-bit end points. The
// pixel canvas paints these pixels; the vector canvas clips its lines to the
// same stretch, so both leave out the same far-away parts.

#include <algorithm>
#include <cstdint>

namespace morvena::line_walk {

__extension__ using TInt128 = __int128;
__extension__ using TUInt128 = unsigned __int128;

inline TUInt128 Magnitude(TInt128 value) {
  return value < 0 ? static_cast<TUInt128>(-value) : static_cast<TUInt128>(value);
}

// The steps of an integer line along its axes: `length` steps along the
// longer (major) axis, `rise` along the other, 0 <= rise <= length, length > 0.
// The line's pixel i lies i steps along the major axis and Offset(i) =
// i * rise / length, rounded to nearest with a tie rounded down (towards the
// start), along the minor one. With 64-bit end points both counts stay below
// 2^64, so every product below fits 128 bits unsigned.
struct TLineSteps {
  TUInt128 length = 1;
  TUInt128 rise = 0;

  // The first i whose Offset reaches k, or length + 1 when none does.
  // Offset(i) >= k exactly when 2 i rise > (2k - 1) length; the right side can
  // need 129 bits, so it is taken as 2 (k - 1) length + length.
  TUInt128 FirstReaching(TUInt128 k) const {
    if (k == 0) {
      return 0;
    }
    if (k > rise) {
      return length + 1;
    }
    const TUInt128 twice = (k - 1) * length;
    return twice / rise + (2 * (twice % rise) + length) / (2 * rise) + 1;
  }
};

// A line walked along its major axis, and the stretch of it that lies in a
// rectangle.
struct TLineWalk {
  bool xMajor = true;
  TInt128 major0 = 0;
  TInt128 minor0 = 0;
  int majorSign = 1;
  int minorSign = 1;
  TLineSteps steps;

  // Pixel indices first..last (inclusive) lie in [left, right] x [top, bottom];
  // empty when first > last.
  TInt128 first = 0;
  TInt128 last = -1;
};

// The pixels 0..lastIndex of the line from `from` to `to` (from != to) that
// lie in the rectangle, found without walking the rest of the line.
inline TLineWalk ClipLine(TInt128 fromX, TInt128 fromY, TInt128 toX, TInt128 toY, TInt128 lastIndex, TInt128 left,
                   TInt128 top, TInt128 right, TInt128 bottom) {
  TLineWalk walk;
  const TInt128 dx = toX - fromX;
  const TInt128 dy = toY - fromY;
  walk.xMajor = Magnitude(dx) >= Magnitude(dy);
  const TInt128 majorDelta = walk.xMajor ? dx : dy;
  const TInt128 minorDelta = walk.xMajor ? dy : dx;
  walk.major0 = walk.xMajor ? fromX : fromY;
  walk.minor0 = walk.xMajor ? fromY : fromX;
  walk.majorSign = majorDelta < 0 ? -1 : 1;
  walk.minorSign = minorDelta < 0 ? -1 : 1;
  walk.steps.length = Magnitude(majorDelta);
  walk.steps.rise = Magnitude(minorDelta);
  const TInt128 majorLow = walk.xMajor ? left : top;
  const TInt128 majorHigh = walk.xMajor ? right : bottom;
  const TInt128 minorLow = walk.xMajor ? top : left;
  const TInt128 minorHigh = walk.xMajor ? bottom : right;

  TInt128 first = 0;
  TInt128 last = lastIndex;
  if (walk.majorSign > 0) {
    first = std::max(first, majorLow - walk.major0);
    last = std::min(last, majorHigh - walk.major0);
  } else {
    first = std::max(first, walk.major0 - majorHigh);
    last = std::min(last, walk.major0 - majorLow);
  }
  // The offsets along the minor axis that land inside.
  TInt128 offsetLow = walk.minorSign > 0 ? minorLow - walk.minor0 : walk.minor0 - minorHigh;
  TInt128 offsetHigh = walk.minorSign > 0 ? minorHigh - walk.minor0 : walk.minor0 - minorLow;
  offsetLow = std::max<TInt128>(offsetLow, 0);
  offsetHigh = std::min(offsetHigh, static_cast<TInt128>(walk.steps.rise));
  if (first > last || offsetLow > offsetHigh) {
    return walk;
  }
  // Offset never decreases along the line, so the pixels with an offset in
  // range are one stretch of indices.
  first = std::max(first, static_cast<TInt128>(walk.steps.FirstReaching(static_cast<TUInt128>(offsetLow))));
  last = std::min(last, static_cast<TInt128>(walk.steps.FirstReaching(static_cast<TUInt128>(offsetHigh) + 1)) - 1);
  walk.first = first;
  walk.last = last;
  return walk;
}

// Calls visit(x, y, step) for the pixels walk.first + step, step = 0 ..
// walk.last - walk.first, of a clipped line, which all lie in the rectangle it
// was clipped to. TUnsigned holds twice the line's length.
template <typename TUnsigned, typename TVisit>
void WalkSteps(const TLineWalk& walk, TVisit visit) {
  const auto length = static_cast<TUnsigned>(walk.steps.length);
  const auto rise = static_cast<TUnsigned>(walk.steps.rise);
  const TUInt128 product = static_cast<TUInt128>(walk.first) * walk.steps.rise;
  auto remainder = static_cast<TUnsigned>(product % walk.steps.length);
  // The minor coordinate with the offset rounded down; within a pixel of the
  // surface, so it fits 64 bits.
  auto minorFloor = static_cast<std::int64_t>(walk.minor0 +
                                              walk.minorSign * static_cast<TInt128>(product / walk.steps.length));
  auto major = static_cast<std::int64_t>(walk.major0 + walk.majorSign * walk.first);
  const auto count = static_cast<std::int64_t>(walk.last - walk.first);
  for (std::int64_t step = 0; step <= count; ++step) {
    const std::int64_t minor = 2 * remainder > length ? minorFloor + walk.minorSign : minorFloor;
    if (walk.xMajor) {
      visit(major, minor, step);
    } else {
      visit(minor, major, step);
    }
    major += walk.majorSign;
    remainder += rise;
    if (remainder >= length) {
      remainder -= length;
      minorFloor += walk.minorSign;
    }
  }
}

template <typename TVisit>
void WalkLine(const TLineWalk& walk, TVisit visit) {
  if (walk.first > walk.last) {
    return;
  }
  // 64-bit steps for all but lines longer than 2^62 pixels.
  if (walk.steps.length < (TUInt128{1} << 62)) {
    WalkSteps<std::uint64_t>(walk, visit);
  } else {
    WalkSteps<TUInt128>(walk, visit);
  }
}

}  // namespace morvena::line_walk
