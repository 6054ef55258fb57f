#pragma once
// Conversion of a floating-point value to a whole number: to the nearest
// integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2),
// as a signed 64-bit integer. A value outside the 64-bit range, or a NaN,
// raises the invalid-operation fault.

#include <cstdint>

#include "model/extended.h"

namespace morvena {

std::int64_t RoundNearestEven(Extended x);

}  // namespace morvena
