#pragma once
// An extended value as the 80 bits of the x87 format: the sign and the 15-bit
// biased exponent, and the 64-bit significand with its explicit integer bit.
// Both backends of `Extended` give their values in this form, so that tests
// can compare them bit for bit whatever the processor.

#include <cstdint>

namespace morvena {

struct TExtendedBits {
  std::uint16_t signAndExponent = 0;
  std::uint64_t significand = 0;

  constexpr bool IsNaN() const { return (signAndExponent & 0x7FFF) == 0x7FFF && (significand << 1) != 0; }

  friend bool operator==(const TExtendedBits&, const TExtendedBits&) = default;
};

}  // namespace morvena
