#pragma once
// Numbers as decimal text, the same on every build: the digits come from
// {fmt} (shortest round-trip digits, and exact digits for a fixed number of
// decimals), never from the C library's printf, whose long double search
// was slow where long double is 128 bits in software (WebAssembly) and
// whose output follows the locale on some systems.

#include <string>

namespace morvena {

// The shortest text that reads back as `value`, as std::to_chars(value)
// writes it: fixed or scientific, whichever is shorter (fixed on a tie; a
// whole number in fixed form with its exact digits); "inf", "-inf", "nan"
// for values that are not finite.
std::string ShortestDecimal(double value);

// `value` with exactly `decimals` digits after the point, correctly rounded,
// as std::to_chars(value, std::chars_format::fixed, decimals) writes it.
std::string FixedDecimal(double value, int decimals);

}  // namespace morvena
