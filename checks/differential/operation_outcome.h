#pragma once
// One extended operation done by all three backends, and what each gave: the
// fault, or the result's bits. The differential test and fuzz target build
// their operands here so that every backend sees exactly the same ones.
//
// A NaN result counts as "a NaN" whatever its sign and payload: the library
// backend carries no payload, and no run of the program ever stores a NaN.

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "model/fault.h"
#include "model/mpfr_extended.h"
#include "model/native_extended.h"
#include "model/rounding.h"
#include "model/soft_extended.h"

namespace morvena::differential {

enum class TOperation : std::uint8_t {
  Add,
  Subtract,
  Multiply,
  Divide,
  Negate,
  Sqrt,
  Store,
  RoundNearestEven,
  Compare,
  FromDouble,
  FromInt32,
  Count
};

inline const char* NameOf(TOperation operation) {
  constexpr const char* kNames[] = {"+", "-", "*", "/", "negate", "Sqrt", "Store", "RoundNearestEven", "<=>",
                                    "from double", "from int32"};
  return kNames[static_cast<int>(operation)];
}

// An operand as both backends can build it: significand * 2^exponent with a
// sign, or an infinity or a NaN. `bits` is the raw double or 32-bit integer
// of the conversions.
struct TOperand {
  enum class TSpecial : std::uint8_t { None, Infinity, NaN };
  TSpecial special = TSpecial::None;
  bool negative = false;
  std::uint64_t significand = 0;
  std::int32_t exponent = 0;

  std::string Text() const {
    std::ostringstream text;
    text << (negative ? "-" : "+");
    if (special == TSpecial::Infinity) return text.str() + "inf";
    if (special == TSpecial::NaN) return text.str() + "nan";
    text << "0x" << std::hex << significand << std::dec << "p" << exponent;
    return text.str();
  }
};

template <typename E>
E Build(const TOperand& operand) {
  E value;
  switch (operand.special) {
    case TOperand::TSpecial::Infinity:
      value = E(std::numeric_limits<double>::infinity());
      break;
    case TOperand::TSpecial::NaN:
      value = E(std::numeric_limits<double>::quiet_NaN());
      break;
    case TOperand::TSpecial::None:
      value = E::FromBinary(operand.significand, operand.exponent);
      break;
  }
  return operand.negative ? -value : value;
}

struct TOutcome {
  std::optional<TFaultKind> fault;
  // An extended result's 80 bits, or in the significand a double's bits, a
  // whole number or an ordering (-1, 0, 1, 2 for unordered).
  TExtendedBits result;

  friend bool operator==(const TOutcome&, const TOutcome&) = default;

  std::string Text() const {
    if (fault) return "fault \"" + std::string(FaultMessage(*fault)) + "\"";
    std::ostringstream text;
    text << std::hex << result.signAndExponent << ":" << result.significand;
    return text.str();
  }
};

inline TExtendedBits AsNaNOrAsIs(TExtendedBits bits) {
  return bits.IsNaN() ? TExtendedBits{0x7FFF, 0xC000000000000000} : bits;
}

inline std::uint64_t DoubleBits(double value) {
  return value != value ? std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN())
                        : std::bit_cast<std::uint64_t>(value);
}

inline std::uint64_t OrderOf(std::partial_ordering order) {
  if (order < 0) return static_cast<std::uint64_t>(-1);
  if (order > 0) return 1;
  if (order == 0) return 0;
  return 2;
}

// Builds the operands (which rounds them, where their significand does not fit
// the exponent range: itself a conversion both backends must agree on), then
// applies the operation.
template <typename E>
TOutcome Apply(TOperation operation, const TOperand& first, const TOperand& second) {
  TOutcome outcome;
  try {
    const E a = Build<E>(first);
    const E b = Build<E>(second);
    switch (operation) {
      case TOperation::Add:
        outcome.result = AsNaNOrAsIs((a + b).Bits());
        break;
      case TOperation::Subtract:
        outcome.result = AsNaNOrAsIs((a - b).Bits());
        break;
      case TOperation::Multiply:
        outcome.result = AsNaNOrAsIs((a * b).Bits());
        break;
      case TOperation::Divide:
        outcome.result = AsNaNOrAsIs((a / b).Bits());
        break;
      case TOperation::Negate:
        outcome.result = AsNaNOrAsIs((-a).Bits());
        break;
      case TOperation::Sqrt:
        outcome.result = AsNaNOrAsIs(Sqrt(a).Bits());
        break;
      case TOperation::Store:
        outcome.result.significand = DoubleBits(Store(a));
        break;
      case TOperation::RoundNearestEven:
        outcome.result.significand = static_cast<std::uint64_t>(RoundNearestEven(a));
        break;
      case TOperation::Compare:
        outcome.result.significand = OrderOf(a <=> b);
        break;
      case TOperation::FromDouble:
        outcome.result = AsNaNOrAsIs(E(std::bit_cast<double>(first.significand)).Bits());
        break;
      case TOperation::FromInt32:
        outcome.result = E(static_cast<std::int32_t>(static_cast<std::uint32_t>(first.significand))).Bits();
        break;
      case TOperation::Count:
        break;
    }
  } catch (const TFloatingPointFault& fault) {
    outcome.fault = fault.Kind();
  }
  return outcome;
}

// What differs between the backends on one operation, or nothing.
inline std::optional<std::string> Difference(TOperation operation, const TOperand& a, const TOperand& b) {
  const TOutcome native = Apply<NativeExtended>(operation, a, b);
  const TOutcome soft = Apply<SoftExtended>(operation, a, b);
  const TOutcome library = Apply<MpfrExtended>(operation, a, b);
  if (native == soft && native == library) return std::nullopt;
  return std::string(NameOf(operation)) + " of " + a.Text() + " and " + b.Text() + ": native " + native.Text() +
         ", soft " + soft.Text() + ", library " + library.Text();
}

}  // namespace morvena::differential
