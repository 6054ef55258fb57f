#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "model/extended.h"
#include "model/rounding.h"
#include "model/soft_extended.h"
#include "model/tests/fault_of.h"
#if defined(MORVENA_TEST_NATIVE_BACKEND)
#include "model/native_extended.h"
#endif
#if defined(MORVENA_TEST_MPFR_BACKEND)
#include "model/mpfr_extended.h"
#endif

namespace morvena {
namespace {

using testing::FaultOf;

// Every backend built here goes through the same cases: the software and the
// library backend must raise the native one's faults and give its bits on any
// processor. The software one is built everywhere.
using Backends = ::testing::Types<SoftExtended
#if defined(MORVENA_TEST_NATIVE_BACKEND)
                                  ,
                                  NativeExtended
#endif
#if defined(MORVENA_TEST_MPFR_BACKEND)
                                  ,
                                  MpfrExtended
#endif
                                  >;

template <typename E>
class ExtendedArithmeticTest : public ::testing::Test {
 protected:
  static E Inf() { return E(std::numeric_limits<double>::infinity()); }
  static E NaN() { return E(std::numeric_limits<double>::quiet_NaN()); }
  // The largest extended value, (2^64 - 1) * 2^16320.
  static E Largest() { return E::FromBinary(~std::uint64_t{0}, 16320); }
  // The smallest subnormal extended value, 2^-16445.
  static E SmallestSubnormal() { return E::FromBinary(1, -16445); }
};
TYPED_TEST_SUITE(ExtendedArithmeticTest, Backends);

TYPED_TEST(ExtendedArithmeticTest, FaultsAreRaisedWhereTheHardwareRaisesThem) {
  using E = TypeParam;
  const E inf = this->Inf();
  const E nan = this->NaN();
  const E largest = this->Largest();
  struct Case {
    const char* name;
    std::function<void()> operation;
    std::optional<TFaultKind> fault;
  };
  const Case cases[] = {
      {"1 / 0", [] { (void)(E(1.0) / E(0.0)); }, TFaultKind::DivisionByZero},
      {"-1 / -0", [] { (void)(E(-1.0) / E(-0.0)); }, TFaultKind::DivisionByZero},
      {"0 / 0", [] { (void)(E(0.0) / E(0.0)); }, TFaultKind::InvalidOperation},
      {"inf / 0 is exact", [&] { (void)(inf / E(0.0)); }, std::nullopt},
      {"inf / inf", [&] { (void)(inf / inf); }, TFaultKind::InvalidOperation},
      {"inf - inf", [&] { (void)(inf - inf); }, TFaultKind::InvalidOperation},
      {"inf + 1 is exact", [&] { (void)(inf + E(1.0)); }, std::nullopt},
      {"0 * inf", [&] { (void)(E(0.0) * inf); }, TFaultKind::InvalidOperation},
      {"NaN / 0 stays quiet", [&] { (void)(nan / E(0.0)); }, std::nullopt},
      {"NaN * 2 stays quiet", [&] { (void)(nan * E(2.0)); }, std::nullopt},
      {"sqrt(-1)", [] { (void)Sqrt(E(-1.0)); }, TFaultKind::InvalidOperation},
      {"sqrt(-0) is -0", [] { (void)Sqrt(E(-0.0)); }, std::nullopt},
      {"extended overflow in a product", [&] { (void)(largest * E(2.0)); }, TFaultKind::Overflow},
      {"extended overflow in a quotient", [&] { (void)(largest / E(0.5)); }, TFaultKind::Overflow},
      {"extended overflow in a sum", [&] { (void)(largest + largest); }, TFaultKind::Overflow},
      {"the largest value plus less than half its last bit", [&] { (void)(largest + E::FromBinary(1, 16318)); },
       std::nullopt},
      {"store beyond the double range", [] { (void)Store(E(DBL_MAX) * E(2.0)); }, TFaultKind::Overflow},
      {"store of -2^1100", [] { (void)Store(-E::FromBinary(1, 1100)); }, TFaultKind::Overflow},
      {"store of an infinity is exact", [&] { (void)Store(inf); }, std::nullopt},
      {"underflow passes", [] { (void)Store(E(DBL_MIN) * E(1e-10)); }, std::nullopt},
      {"extended underflow passes", [&] { (void)(this->SmallestSubnormal() * E(0.25)); }, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FaultOf(c.operation), c.fault) << c.name;
  }
}

TYPED_TEST(ExtendedArithmeticTest, StoreRoundsToNearestDoubleAndOnlyOverflowsPastTheLastHalfStep) {
  using E = TypeParam;
  // Just under half an ulp above DBL_MAX still rounds down to DBL_MAX.
  const E justBelowHalfway = E(DBL_MAX) + E(0x1p969);
  EXPECT_EQ(Store(justBelowHalfway), DBL_MAX);
  const E halfway = E(DBL_MAX) + E(0x1p970);
  EXPECT_EQ(FaultOf([&] { (void)Store(halfway); }), TFaultKind::Overflow);
  // One rounding from the extended value, ties to even: 1 + 2^-53 lies halfway.
  EXPECT_EQ(Store(E(1.0) + E(0x1p-53)), 1.0);
  EXPECT_EQ(Store((E(1.0) + E(0x1p-53)) + E(0x1p-63)), 1.0 + 0x1p-52);
  // Into the double subnormals, once: 2^-1074 * 1.5 (from the extended
  // product) is a tie that goes to the even 2^-1073.
  EXPECT_EQ(Store(E(0x1p-1074) * E(1.5)), 0x1p-1073);
  EXPECT_EQ(Store(E(0x1p-1074) * E(0.5)), 0.0);
}

TYPED_TEST(ExtendedArithmeticTest, ArithmeticIsExtendedUntilStored) {
  using E = TypeParam;
  // (1 + 2^-60) - 1 is lost in double but kept in extended precision.
  const E sum = E(1.0) + E(0x1p-60);
  EXPECT_EQ(Store(sum - E(1.0)), 0x1p-60);
  // 1 + 2^-64 is a tie between 1 and 1 + 2^-63: to even, 1.
  EXPECT_EQ(Store((E(1.0) + E(0x1p-64)) - E(1.0)), 0.0);
  EXPECT_EQ(Store((E(1.0) + (E(0x1p-64) + E(0x1p-100))) - E(1.0)), 0x1p-63);
}

// The 80 bits of the x87 format, which both backends must give: the sign and
// biased exponent (bias 16383), then the significand with its integer bit.
TYPED_TEST(ExtendedArithmeticTest, ValuesHaveTheBitsOfTheEightyBitFormat) {
  using E = TypeParam;
  constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  const E smallestSubnormal = this->SmallestSubnormal();
  const struct {
    const char* name;
    E value;
    TExtendedBits bits;
  } cases[] = {
      {"1", E(1.0), {0x3FFF, kIntegerBit}},
      {"-2.5", E(-2.5), {0xC000, kIntegerBit | (kIntegerBit >> 2)}},
      {"-0", E(-0.0), {0x8000, 0}},
      {"0 - 0 is +0", E(0.0) - E(0.0), {0x0000, 0}},
      {"-0 + -0 is -0", E(-0.0) + E(-0.0), {0x8000, 0}},
      {"the largest value", this->Largest(), {0x7FFE, ~std::uint64_t{0}}},
      {"infinity", this->Inf(), {0x7FFF, kIntegerBit}},
      {"the smallest normal value", E::FromBinary(1, -16382), {0x0001, kIntegerBit}},
      {"the largest subnormal", E::FromBinary(1, -16382) - smallestSubnormal, {0x0000, kIntegerBit - 1}},
      {"the smallest subnormal", smallestSubnormal, {0x0000, 1}},
      {"half of it is a tie that goes to +0", smallestSubnormal * E(0.5), {0x0000, 0}},
      {"and of minus it to -0", -smallestSubnormal * E(0.5), {0x8000, 0}},
      {"a little more than half of it", smallestSubnormal * E(0.5000001), {0x0000, 1}},
      {"1.5 times it is a tie that goes to 2", smallestSubnormal * E(1.5), {0x0000, 2}},
      {"2.5 times it is a tie that goes to 2", smallestSubnormal * E(2.5), {0x0000, 2}},
      {"a subnormal quotient", E::FromBinary(3, -16382) / E(1024.0), {0x0000, std::uint64_t{3} << 53}},
      {"the root of a subnormal is normal", Sqrt(E::FromBinary(1, -16444)), {0x3FFF - 8222, kIntegerBit}},
      {"the largest value, rounded back from a bit beyond", this->Largest() + E::FromBinary(1, 16318),
       {0x7FFE, ~std::uint64_t{0}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.Bits(), c.bits) << c.name << ": " << std::hex << c.value.Bits().signAndExponent << " "
                                      << c.value.Bits().significand;
  }
}

// Quotients whose every bit is known by hand, so that each build checks its
// own division, whatever backend it has: 1/3 is 0.0101... in binary, whose
// 64 bits end in ...1010 followed by 1010..., more than half a place, so
// they round up to ...1011. A division that kept only the first bit below
// the last place (no sticky bit) would see an exact half there and round to
// the even ...1010. 1/7 and 5/3 leave less than half and round down.
TYPED_TEST(ExtendedArithmeticTest, QuotientsAreRoundedByEveryBitOfTheRemainder) {
  using E = TypeParam;
  const struct {
    const char* name;
    E value;
    TExtendedBits bits;
  } cases[] = {
      {"1/3", E(1.0) / E(3.0), {0x3FFD, 0xAAAAAAAAAAAAAAABu}},
      {"2/3", E(2.0) / E(3.0), {0x3FFE, 0xAAAAAAAAAAAAAAABu}},
      {"1/10", E(1.0) / E(10.0), {0x3FFB, 0xCCCCCCCCCCCCCCCDu}},
      {"1/-3072", E(1.0) / E(-3072.0), {0xBFF3, 0xAAAAAAAAAAAAAAABu}},
      {"1/7", E(1.0) / E(7.0), {0x3FFC, 0x9249249249249249u}},
      {"-5/3", E(-5.0) / E(3.0), {0xBFFF, 0xD555555555555555u}},
      {"6/3 is exact", E(6.0) / E(3.0), {0x4000, std::uint64_t{1} << 63}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.Bits(), c.bits) << c.name << ": " << std::hex << c.value.Bits().signAndExponent << " "
                                      << c.value.Bits().significand;
  }
}

TYPED_TEST(ExtendedArithmeticTest, ComparisonsFollowIeee) {
  using E = TypeParam;
  EXPECT_TRUE(E(1.0) < E(2.0));
  EXPECT_TRUE(E(2.0) >= E(2.0));
  EXPECT_TRUE(E(-0.0) == E(0.0));
  EXPECT_FALSE(E(-0.0) < E(0.0));
  EXPECT_TRUE(E(1.0) < E(1.0) + E(0x1p-63));
  EXPECT_TRUE(-this->Inf() < -this->Largest());
  const E nan = this->NaN();
  EXPECT_FALSE(nan < E(1.0) || nan >= E(1.0) || nan == nan);
}

TEST(ExtendedTest, FaultMessagesAreTheUsersTexts) {
  EXPECT_STREQ(TFloatingPointFault(TFaultKind::DivisionByZero).what(), "Floating point division by zero");
  EXPECT_STREQ(TFloatingPointFault(TFaultKind::InvalidOperation).what(), "Invalid floating point operation");
  EXPECT_STREQ(TFloatingPointFault(TFaultKind::Overflow).what(), "Floating point overflow");
}

// The rule every report of a failed run follows: the window's error box and
// morvena-cli's error line both show ReportedMessage.
TEST(ExtendedTest, ReportedMessagesEndInAFullStopUnlessTheyEndInALowerCharacter) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Floating point division by zero", "Floating point division by zero."},
      {"Invalid floating point operation", "Invalid floating point operation."},
      {"Floating point overflow", "Floating point overflow."},
      {"", ""},
      {"Done.", "Done."},            // the full stop itself (46)
      {"one-", "one-"},              // hyphen (45)
      {"(see above)", "(see above)"},  // closing parenthesis (41)
      {"Stop!", "Stop!"},            // exclamation mark (33)
      {"path/", "path/."},           // slash (47), the first code above the full stop
      {"code 7", "code 7."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReportedMessage(c.message), c.shown) << '"' << c.message << '"';
  }
}

TYPED_TEST(ExtendedArithmeticTest, RoundNearestEvenSendsHalvesToTheEvenNeighbour) {
  using E = TypeParam;
  const struct {
    E value;
    std::int64_t rounded;
  } cases[] = {
      {E(2.5), 2},   {E(3.5), 4},  {E(-2.5), -2}, {E(-3.5), -4}, {E(0.5), 0}, {E(1.5), 2},
      // The extended neighbours of 0.5 and 2.5.
      {E(0.5) - E(0x1p-65), 0},   {E(2.5) + E(0x1p-62), 3},
      {E(-0.0), 0}, {E(1e18), 1000000000000000000},
      {E(-0x1p63), std::numeric_limits<std::int64_t>::min()},
      {E(0x1p63) - E(1.0), std::numeric_limits<std::int64_t>::max()},
      {E(0x1p63) - E(1.5), std::numeric_limits<std::int64_t>::max() - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundNearestEven(c.value), c.rounded) << Store(c.value);
  }
}

TYPED_TEST(ExtendedArithmeticTest, RoundNearestEvenFaultsBeyondSixtyFourBits) {
  using E = TypeParam;
  // 2^63 - 1/2 is a tie that goes to the even 2^63.
  for (const E v : {E(0x1p63), E::FromBinary(~std::uint64_t{0}, -1), E(-0x1p63) - E(1.0), E(1e19), E(-1e300),
                    this->Inf(), this->NaN()}) {
    EXPECT_EQ(FaultOf([v] { (void)RoundNearestEven(v); }), TFaultKind::InvalidOperation) << Store(v);
  }
}

}  // namespace
}  // namespace morvena
