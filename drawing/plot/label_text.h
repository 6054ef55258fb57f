#pragma once
// The text of an axis label: fixed point with one decimal, as short as it
// comes (no padding), a "-" whenever the sign bit is set (so -0.04 reads
// "-0.0").
//
// The digits are found in two stages, which is not what printf does: the
// magnitude is first turned into 18 significant digits (19 when the leading
// pair is 10..15) by scaling it in extended precision and rounding half to
// even, and that digit string is then cut after the first decimal, rounding
// half up. So 0.25 gives "0.3", the double nearest 0.15 (a little below it)
// gives "0.1", 9.96 gives "10.0" and 99.95 gives "100.0".
//
// Magnitudes of 10^16 and more (no plot of this program has them) are written
// as the shortest exact decimal with one decimal place.

#include <string>

namespace morvena {

std::string FormatLabel(double value);

}  // namespace morvena
