#pragma once
// Extended-precision arithmetic with the faults of an x87 unit whose
// invalid-operation, division-by-zero and overflow exceptions are unmasked.
//
// Every quantity the program stores is a double, but it is computed as one
// expression in the 80-bit extended format (64-bit significand, exponents
// down to the subnormals at 2^-16445, round to nearest even) and rounded to
// double only when stored. `Extended` is that expression value: each operator
// performs exactly one IEEE operation in extended precision and throws
// TFloatingPointFault where the hardware would raise an unmasked fault,
// before any result is produced. `Store` performs the rounding to double and
// raises the overflow fault when the rounded value leaves the double range.
// `Sqrt` faults on a negative operand (not on -0); `RoundNearestEven`
// (model/rounding.h) converts to a 64-bit integer.
//
// Three backends give the same bits and the same faults, chosen when the
// build is configured (MORVENA_EXTENDED_BACKEND):
//   native  the processor's x87 `long double` (model/native_extended.h),
//           where it is the 80-bit format, as on x86-64;
//   soft    the format computed with 64-bit integers (model/soft_extended.h),
//           on every other processor;
//   mpfr    the correctly rounded MPFR library at 64-bit precision with the
//           format's exponent range emulated (model/mpfr_extended.h): the
//           reference the tests hold the other two against, on any processor.
// Code that computes results uses `Extended` and never `long double`.

#if defined(MORVENA_EXTENDED_MPFR)
#include "model/mpfr_extended.h"
#elif defined(MORVENA_EXTENDED_SOFT)
#include "model/soft_extended.h"
#else
#include "model/native_extended.h"
#endif

namespace morvena {

#if defined(MORVENA_EXTENDED_MPFR)
using Extended = MpfrExtended;
#elif defined(MORVENA_EXTENDED_SOFT)
using Extended = SoftExtended;
#else
using Extended = NativeExtended;
#endif

}  // namespace morvena
