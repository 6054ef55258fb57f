#pragma once
// Reading a typed text as a 32-bit signed whole number.
//
// Accepted: leading blanks (code 32 only), then one optional sign "+" or "-",
// then either a decimal number within the 32-bit signed range, or one of the
// prefixes "$", "x", "X", "0x", "0X" followed by at most 32 bits of
// hexadecimal digits (leading zeros free). Hexadecimal values are read as a
// 32-bit two's-complement pattern: "$FFFFFFFF" is -1, and a "-" sign negates
// that pattern modulo 2^32. Anything else, trailing blanks included, is not a
// whole number and gives the default.

#include <cstdint>
#include <optional>
#include <string_view>

namespace morvena {

// The number the text holds, or nothing when it holds none.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// True when the text is written as a whole number would be but its value
// does not fit: a decimal beyond the 32-bit signed range, or more than 32 bits
// of hexadecimal digits. Such a text is no whole number either; this says why.
bool IsWholeNumberOutOfRange(std::string_view text);

// The number the text holds, or `defaultValue`. Never fails.
std::int32_t ReadWholeNumber(std::string_view text, std::int32_t defaultValue);

}  // namespace morvena
