#pragma once
// Numbers as decimal text, the same on every build: std::to_chars where the
// C++ library has it for floating point, and where it does not (the
// WebAssembly toolchain's library) the same text made with the C library's
// exact printf and strtod.

#include <string>

namespace morvena {

// The shortest text that reads back as `value`, as std::to_chars(value)
// writes it: fixed or scientific, whichever is shorter (fixed on a tie);
// "inf", "-inf", "nan" for values that are not finite.
std::string ShortestDecimal(double value);

// `value` with exactly `decimals` digits after the point, correctly rounded,
// as std::to_chars(value, std::chars_format::fixed, decimals) writes it.
std::string FixedDecimal(double value, int decimals);

// The printf-based forms, used where std::to_chars has no floating point;
// public so that the tests can hold them against std::to_chars where it has.
namespace printf_based {
std::string ShortestDecimal(double value);
std::string FixedDecimal(double value, int decimals);
}  // namespace printf_based

}  // namespace morvena
