#pragma once
// Numbers as decimal text, the same on every build: the one formatter of
// every number the programs write. std::to_chars where the C++ library has
// it for floating point, and where it does not (the WebAssembly toolchain's
// library) the same text laid out from {fmt}'s digits: its shortest
// round-trip search and its exact digits. Never the C library's printf,
// whose digit search went through 128-bit long double in software under
// WebAssembly, a hundred times slower.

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

// `value` in scientific form with exactly `decimals` digits after the
// first, correctly rounded with ties to even, as
// std::to_chars(value, std::chars_format::scientific, decimals) and
// printf's "%.*e" write it: ScientificDecimal(-1234567.0, 2) is "-1.23e+06".
std::string ScientificDecimal(double value, int decimals);

// `value` with `significant` significant digits (1 or more), fixed or
// scientific as the size of the value asks and without trailing zeros, as
// std::to_chars(value, std::chars_format::general, significant) and printf's
// "%.*g" write it: "0.1235", "1.235e+07", "-0", "inf".
std::string GeneralDecimal(double value, int significant);

// The forms made from {fmt}'s digits, used where std::to_chars has no
// floating point; public so that the tests hold them against std::to_chars
// where it has.
namespace from_fmt {
std::string ShortestDecimal(double value);
std::string FixedDecimal(double value, int decimals);
std::string ScientificDecimal(double value, int decimals);
std::string GeneralDecimal(double value, int significant);
}  // namespace from_fmt

}  // namespace morvena
