#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "model/wide_unsigned.h"

namespace morvena {
namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// Operands where carries and the division's corrections happen: the halves'
// edges, single bits and long runs of ones, then random ones of every width.
std::vector<std::uint64_t> Operands() {
  std::vector<std::uint64_t> values = {1, 2, 3, 0xFFFFFFFF, 0x100000000, 0x100000001, kAllOnes, kAllOnes - 1,
                                       std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 1,
                                       (std::uint64_t{1} << 63) - 1, 0x8000000080000000, 0xFFFFFFFF00000000};
  std::mt19937_64 random(128);
  for (int i = 0; i < 300; ++i) values.push_back(random() >> (random() % 64) | 1);
  return values;
}

// The quotient and remainder, checked by what defines them: n = q d + r with
// r < d.
TEST(WideUnsignedTest, PortableDivisionGivesTheQuotientAndRemainder) {
  const std::vector<std::uint64_t> operands = Operands();
  int checked = 0;
  for (const std::uint64_t divisor : operands) {
    for (const std::uint64_t high : operands) {
      if (high >= divisor) continue;
      for (const std::uint64_t low : {std::uint64_t{0}, kAllOnes, high * 0x9E3779B97F4A7C15}) {
        const TWidePortable dividend(high, low);
        std::uint64_t quotient = 0;
        std::uint64_t remainder = kAllOnes;
        dividend.DivideBy(divisor, quotient, remainder);
        ASSERT_LT(remainder, divisor) << std::hex << high << ":" << low << " / " << divisor;
        ASSERT_EQ(TWidePortable::Product(quotient, divisor) + TWidePortable(0, remainder), dividend)
            << std::hex << high << ":" << low << " / " << divisor;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 10000);
}

TEST(WideUnsignedTest, PortableProductAndCarriesMatchHandWorkedValues) {
  EXPECT_EQ(TWidePortable::Product(kAllOnes, kAllOnes), TWidePortable(kAllOnes - 1, 1));
  EXPECT_EQ(TWidePortable::Product(0x100000000, 0x100000000), TWidePortable(1, 0));
  EXPECT_EQ(TWidePortable(0, kAllOnes) + TWidePortable(0, 1), TWidePortable(1, 0));
  EXPECT_EQ(TWidePortable(1, 0) - TWidePortable(0, 1), TWidePortable(0, kAllOnes));
  EXPECT_EQ(TWidePortable(1, 1) << 127, TWidePortable(std::uint64_t{1} << 63, 0));
  EXPECT_EQ(TWidePortable(0x8000000000000001, 0) >> 64, TWidePortable(0, 0x8000000000000001));
  EXPECT_EQ(TWidePortable(3, 0) >> 1, TWidePortable(1, std::uint64_t{1} << 63));
  EXPECT_LT(TWidePortable(1, 0), TWidePortable(1, 1));
  EXPECT_GT(TWidePortable(2, 0), TWidePortable(1, kAllOnes));
}

#if defined(__SIZEOF_INT128__)
// Where the compiler has the 128-bit type, the portable form must give the
// same results as the built-in one on every operation.
TEST(WideUnsignedTest, PortableFormAgreesWithTheBuiltInOne) {
  const std::vector<std::uint64_t> operands = Operands();
  for (const std::uint64_t a : operands) {
    for (const std::uint64_t b : operands) {
      const TWidePortable portable = TWidePortable::Product(a, b);
      const TWideBuiltin builtin = TWideBuiltin::Product(a, b);
      ASSERT_EQ(portable.High(), builtin.High()) << std::hex << a << " * " << b;
      ASSERT_EQ(portable.Low(), builtin.Low()) << std::hex << a << " * " << b;
      const TWidePortable x(a, b);
      const TWideBuiltin y(a, b);
      const TWidePortable sum = x + TWidePortable(b, a);
      const TWideBuiltin builtinSum = y + TWideBuiltin(b, a);
      ASSERT_EQ(sum.High(), builtinSum.High());
      ASSERT_EQ(sum.Low(), builtinSum.Low());
      const int shift = static_cast<int>(b % 128);
      ASSERT_EQ((x >> shift).Low(), (y >> shift).Low()) << shift;
      ASSERT_EQ((x << shift).High(), (y << shift).High()) << shift;
      if (a < b) {
        std::uint64_t q1 = 0, r1 = 0, q2 = 0, r2 = 0;
        x.DivideBy(b, q1, r1);
        y.DivideBy(b, q2, r2);
        ASSERT_EQ(q1, q2) << std::hex << a << ":" << b << " / " << b;
        ASSERT_EQ(r1, r2);
      }
    }
  }
}
#endif

}  // namespace
}  // namespace morvena
