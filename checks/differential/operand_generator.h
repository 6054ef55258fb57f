#pragma once
// Operands and field texts for the differential test and fuzz target, drawn
// where the two backends could part: ties, the edges of the double and
// extended ranges, subnormals, zeros of both signs, the 64-bit integer
// limits, and the whole-number reader's limits.

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "differential/operation_outcome.h"

namespace morvena::differential {

// Values whose neighbourhoods matter, as significand * 2^exponent.
inline std::vector<TOperand> BoundaryOperands() {
  using TSpecial = TOperand::TSpecial;
  constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  const std::vector<TOperand> magnitudes = {
      {TSpecial::None, false, 0, 0},                               // zero
      {TSpecial::None, false, 1, 0},                               // 1
      {TSpecial::None, false, 3, -1},                              // 1.5
      {TSpecial::None, false, 5, -1},                              // 2.5
      {TSpecial::None, false, kTop + 1, -63},                      // 1 + 2^-63
      {TSpecial::None, false, kAllOnes, -64},                      // 1 - 2^-64
      {TSpecial::None, false, 1, -64},                             // half an ulp of 1
      {TSpecial::None, false, 3, -65},                             // three quarters of it
      {TSpecial::None, false, (std::uint64_t{1} << 53) + 1, -53},  // 1 + 2^-53, a tie when stored
      {TSpecial::None, false, (std::uint64_t{1} << 53) - 1, 971},  // the largest double
      {TSpecial::None, false, (std::uint64_t{1} << 54) - 1, 970},  // and half its ulp above it
      {TSpecial::None, false, 1, 1024},                            // 2^1024
      {TSpecial::None, false, 1, -1022},                           // the smallest normal double
      {TSpecial::None, false, 1, -1074},                           // the smallest subnormal double
      {TSpecial::None, false, 3, -1076},                           // three quarters of it
      {TSpecial::None, false, 1, -1075},                           // half of it
      {TSpecial::None, false, kAllOnes, 16320},                    // the largest extended value
      {TSpecial::None, false, 1, 16383},                           // 2^16383
      {TSpecial::None, false, 1, -16382},                          // the smallest normal extended value
      {TSpecial::None, false, kTop - 1, -16445},                   // the largest subnormal
      {TSpecial::None, false, 1, -16445},                          // the smallest subnormal
      {TSpecial::None, false, 3, -16446},                          // 1.5 times it
      {TSpecial::None, false, 1, -16446},                          // half of it
      {TSpecial::None, false, kAllOnes, -16509},                   // just below the smallest subnormal
      {TSpecial::None, false, kTop, 0},                            // 2^63
      {TSpecial::None, false, kTop - 1, 0},                        // 2^63 - 1
      {TSpecial::None, false, kTop + 1, 0},                        // 2^63 + 1
      {TSpecial::None, false, kAllOnes, -1},                       // 2^63 - 1/2
      {TSpecial::None, false, 0xC90FDAA22168C235, -61},            // 2 pi
      {TSpecial::None, false, 10, 0},
      {TSpecial::None, false, 16, 0},
      {TSpecial::None, false, 100000000000000000, 0},  // 10^17
      {TSpecial::Infinity, false, 0, 0},
      {TSpecial::NaN, false, 0, 0},
  };
  std::vector<TOperand> operands;
  for (const TOperand& m : magnitudes) {
    operands.push_back(m);
    TOperand negative = m;
    negative.negative = true;
    operands.push_back(negative);
  }
  return operands;
}

// Exponents of the value (not of the significand) around which random
// operands gather.
inline constexpr std::array<int, 11> kValueExponents = {0, 1, 53, 63, 64, 1024, -1022, -1074, 16384, -16382, -16445};

inline TOperand RandomOperand(std::mt19937_64& random) {
  TOperand operand;
  const std::uint64_t draw = random();
  operand.negative = (draw & 1) != 0;
  switch ((draw >> 1) % 64) {
    case 0:
      operand.special = TOperand::TSpecial::Infinity;
      return operand;
    case 1:
      operand.special = TOperand::TSpecial::NaN;
      return operand;
    case 2:
      return operand;  // a zero
    default:
      break;
  }
  // Short significands make exact results and ties; long ones make roundings.
  const int width = 1 + static_cast<int>((draw >> 8) % 64);
  operand.significand = (random() >> (64 - width)) | (std::uint64_t{1} << (width - 1));
  int valueExponent = 0;
  if ((draw >> 16) % 4 == 0) {
    valueExponent = static_cast<int>(random() % 32900) - 16460;
  } else {
    valueExponent = kValueExponents[(draw >> 20) % kValueExponents.size()] + static_cast<int>((draw >> 28) % 9) - 4;
  }
  operand.exponent = valueExponent - width;
  return operand;
}

// A second operand related to the first so that their sum, product or
// quotient lands near a range edge or a tie.
inline TOperand RelatedOperand(const TOperand& first, std::mt19937_64& random) {
  TOperand second = RandomOperand(random);
  if (first.special != TOperand::TSpecial::None || second.special != TOperand::TSpecial::None) return second;
  const std::uint64_t draw = random();
  const int target = kValueExponents[draw % kValueExponents.size()] + static_cast<int>((draw >> 8) % 5) - 2;
  const int firstValueExponent = first.exponent + static_cast<int>(std::bit_width(first.significand));
  const int secondWidth = static_cast<int>(std::bit_width(second.significand));
  switch ((draw >> 16) % 3) {
    case 0:  // a product near the target
      second.exponent = target - firstValueExponent - secondWidth;
      break;
    case 1:  // a quotient near it
      second.exponent = firstValueExponent - target - secondWidth;
      break;
    default:  // a sum of nearly equal magnitudes: cancellation and ties
      second.significand = first.significand + ((draw >> 24) % 3) - 1;
      if (second.significand == 0) second.significand = 1;
      second.exponent = first.exponent - static_cast<int>((draw >> 32) % 70);
      break;
  }
  return second;
}

// A field text: a whole number of some size, the reader's limits in decimal
// and hexadecimal, or something that is not a whole number.
inline std::string RandomFieldText(std::mt19937_64& random, long long typicalMagnitude) {
  static const std::array<const char*, 12> kSpecial = {
      "2147483647", "-2147483648", "2147483648", "$7FFFFFFF", "-$80000000", "0x80000000",
      "0",          "-0",          "",           " 12",       "1e3",        "$FFFFFFFF"};
  const std::uint64_t draw = random();
  if (draw % 16 == 0) return kSpecial[(draw >> 8) % kSpecial.size()];
  const auto magnitude = static_cast<long long>((draw >> 16) % static_cast<std::uint64_t>(typicalMagnitude + 1));
  return std::to_string((draw >> 60) % 4 == 0 ? -magnitude : magnitude);
}

// The nine texts k, m1, m2, l, x1, v1, x2, v2, t of a run that mostly
// completes and sometimes grows, overflows or faults.
inline std::array<std::string, 9> RandomFieldTexts(std::mt19937_64& random) {
  const long long typical[9] = {1000, 5000, 5000, 1000, 100, 500, 100, 500, 400};
  std::array<std::string, 9> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = RandomFieldText(random, typical[i]);
  return texts;
}

}  // namespace morvena::differential
