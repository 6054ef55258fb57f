#pragma once
// Extended-precision arithmetic spelled out as single x87 instructions, for
// tests that hold the model against the hardware itself rather than against
// another copy of its own expressions. Each function is one instruction on
// the 80-bit registers at the unit's default settings (64-bit significand,
// round to nearest, exceptions masked), so a fault shows as an infinity or a
// NaN instead of a throw. x86 only.

#if defined(__x86_64__) || defined(__i386__)
#define MORVENA_HAVE_X87_STEPS 1

namespace morvena::testing::x87 {

inline long double Add(long double a, long double b) {
  long double sum;
  asm("faddp" : "=t"(sum) : "0"(a), "u"(b) : "st(1)");
  return sum;
}

inline long double Multiply(long double a, long double b) {
  long double product;
  asm("fmulp" : "=t"(product) : "0"(a), "u"(b) : "st(1)");
  return product;
}

// st(0) = st(0) / st(1): with st(0) as the destination the operand order is
// the same in every assembler syntax.
inline long double Divide(long double a, long double b) {
  long double quotient;
  asm("fdiv %%st(1), %%st" : "=t"(quotient) : "0"(a), "u"(b));
  return quotient;
}

inline long double Negate(long double a) {
  asm("fchs" : "+t"(a));
  return a;
}

// A sign flip is exact, so this is the one rounding of a - b.
inline long double Subtract(long double a, long double b) { return Add(a, Negate(b)); }

inline long double SquareRoot(long double a) {
  asm("fsqrt" : "+t"(a));
  return a;
}

// The unit's own pi, rounded to the 64-bit significand.
inline long double Pi() {
  long double pi;
  asm("fldpi" : "=t"(pi));
  return pi;
}

// Rounds to double the way a store to memory does.
inline double StoreDouble(long double a) {
  double stored;
  asm("fstpl %0" : "=m"(stored) : "t"(a) : "st");
  return stored;
}

}  // namespace morvena::testing::x87

#endif
