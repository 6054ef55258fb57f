#pragma once
// Conversion of an extended value to a whole number: to the nearest integer,
// halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), as a signed
// 64-bit integer. A value that rounds outside the 64-bit range (2^63 - 1/2
// rounds to 2^63), or a NaN, raises the invalid-operation fault.
//
//   std::int64_t RoundNearestEven(Extended x);
//
// Each backend declares it beside its arithmetic.

#include "model/extended.h"
