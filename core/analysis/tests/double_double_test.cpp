// The error-free transformations the analysis stands on, held to whole-number
// arithmetic in every build: the split product must be the exact product of
// its doubles wherever it is used (huge factors too), and a sum of doubles
// exact however much its terms cancel.
#include "analysis/double_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>

#include "model/wide_unsigned.h"

namespace morvena {
namespace {

// x = mantissa 2^exponent with |mantissa| < 2^53 an odd whole number (or 0).
struct TBinary {
  std::int64_t mantissa = 0;
  int exponent = 0;
};

TBinary BinaryOf(double x) {
  int e = 0;
  const double fraction = std::frexp(x, &e);
  TBinary b{static_cast<std::int64_t>(std::ldexp(fraction, 53)), e - 53};
  while (b.mantissa != 0 && b.mantissa % 2 == 0) {
    b.mantissa /= 2;
    ++b.exponent;
  }
  return b;
}

// Whether hi + lo is exactly a b, as 128-bit whole numbers at the scale of
// the product's last bit.
bool IsExactProduct(double a, double b, TDoubleDouble product) {
  const TBinary x = BinaryOf(a);
  const TBinary y = BinaryOf(b);
  const bool negative = (x.mantissa < 0) != (y.mantissa < 0);
  const TWidePortable exact = TWidePortable::Product(static_cast<std::uint64_t>(std::llabs(x.mantissa)),
                                                     static_cast<std::uint64_t>(std::llabs(y.mantissa)));
  const int scale = x.exponent + y.exponent;
  // hi, then lo, which is below half an ulp of hi, so the sum keeps hi's sign.
  const auto scaled = [scale](double part, bool& partNegative, bool& fits) {
    const TBinary p = BinaryOf(part);
    partNegative = p.mantissa < 0;
    fits = part == 0.0 || p.exponent >= scale;  // nothing finer than the product's last bit
    if (part == 0.0 || !fits) return TWidePortable();
    return TWidePortable(0, static_cast<std::uint64_t>(std::llabs(p.mantissa))) << (p.exponent - scale);
  };
  bool sumNegative = false;
  bool lowNegative = false;
  bool highFits = true;
  bool lowFits = true;
  TWidePortable sum = scaled(product.hi, sumNegative, highFits);
  const TWidePortable low = scaled(product.lo, lowNegative, lowFits);
  if (!highFits || !lowFits) return false;
  sum = lowNegative == sumNegative ? sum + low : sum - low;
  return sum == exact && (sumNegative == negative || exact == TWidePortable());
}

struct TProductCase {
  const char* name;
  double a;
  double b;
};

void PrintTo(const TProductCase& c, std::ostream* out) { *out << c.name; }

class ExactProducts : public ::testing::TestWithParam<TProductCase> {};

TEST_P(ExactProducts, HiPlusLoIsTheProductOfTheDoubles) {
  const TProductCase& c = GetParam();
  const TDoubleDouble product = TwoProduct(c.a, c.b);
  EXPECT_EQ(product.hi, c.a * c.b);
  EXPECT_TRUE(IsExactProduct(c.a, c.b, product)) << product.hi << " + " << product.lo;
  EXPECT_EQ(TwoProduct(c.b, c.a), product);
  EXPECT_EQ(TwoProduct(-c.a, c.b), -product);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExactProducts,
    ::testing::Values(TProductCase{"Tenths", 0.1, 0.3}, TProductCase{"AllBitsSet", 0x1.fffffffffffffp0, 0x1.fffffffffffffp0},
                      TProductCase{"Coefficients", -2147483648.0 / 0.01, 1.0 / 3.0},
                      TProductCase{"HugeTimesSmall", 0x1.234567890abcdp1000, 0x1.fedcba9876543p-3},
                      TProductCase{"SmallTimesHuge", -0x1.fedcba9876543p-3, 0x1.234567890abcdp1001},
                      TProductCase{"BothLarge", 0x1.5555555555555p499, -0x1.3333333333333p499},
                      TProductCase{"Tiny", 0x1.6a09e667f3bcdp-400, 0x1.6a09e667f3bcdp-500}),
    [](const auto& test) { return std::string(test.param.name); });

// Doubles of every mantissa, from the raw bits of a fixed generator (the
// same on every build), at exponents from 2^-600 to 2^600, and every tenth
// pair a factor too large to split times one small enough for the product
// to stay below 2^1000.
TEST(DoubleDouble, TenThousandProductsAreExact) {
  std::mt19937_64 bits(20270104u);
  int inexact = 0;
  for (int i = 0; i < 10000; ++i) {
    const auto factor = [&bits](int exponent) {
      const std::uint64_t word = bits();
      const double mantissa = std::ldexp(static_cast<double>(word >> 11), -53) + 1.0;  // [1, 2), every bit random
      return std::ldexp((word & 1) != 0 ? -mantissa : mantissa, exponent);
    };
    const bool large = i % 10 == 0;
    const double a = factor(large ? 996 + i % 4 : static_cast<int>(bits() % 1000) - 500);
    const double b = factor(large ? -2 - i % 50 : static_cast<int>(bits() % 200) - 100);
    if (!IsExactProduct(a, b, TwoProduct(a, b))) ++inexact;
  }
  EXPECT_EQ(inexact, 0);
  // The check itself tells a product that is off by a bit.
  const TDoubleDouble product = TwoProduct(0.1, 0.3);
  EXPECT_FALSE(IsExactProduct(0.1, 0.3, {product.hi, std::nextafter(product.lo, 1.0)}));
}

TEST(DoubleDouble, ASumOfDoublesIsExactHoweverItCancels) {
  // 0.1 + 0.2 - 0.3 of the doubles is 2^-55 exactly (rounded step by step it
  // is 2^-54).
  EXPECT_EQ(SumOf({0.1, 0.2, -0.3}), TDoubleDouble(0x1p-55));
  EXPECT_EQ(SumOf({1e300, 1.0, -1e300, 0x1p-60}), TDoubleDouble(1.0, 0x1p-60));
  // The products of an exact difference of squares: (a + b)(a - b) = a^2 - b^2.
  const double a = 94906267.0;
  const double b = 94906265.0;
  const TDoubleDouble aa = TwoProduct(a, a);
  const TDoubleDouble bb = TwoProduct(b, b);
  EXPECT_EQ(SumOf({aa.hi, aa.lo, -bb.hi, -bb.lo}), TDoubleDouble((a + b) * (a - b)));
}

TEST(DoubleDouble, QuotientsAndRootsCarryAboutTwiceTheDigits) {
  const TDoubleDouble third = TDoubleDouble(1.0) / 3.0;
  EXPECT_EQ(third.hi, 1.0 / 3.0);
  // 3 (1/3) - 1 is what the rounding of 1/3 to 106 bits leaves.
  EXPECT_LE(std::fabs(ToDouble(third * 3.0 - 1.0)), 0x1p-104);
  const TDoubleDouble root = Sqrt(2.0);
  EXPECT_EQ(root.hi, std::sqrt(2.0));
  EXPECT_LE(std::fabs(ToDouble(root * root - 2.0)), 0x1p-102);
  EXPECT_EQ(Sqrt(0.0), TDoubleDouble(0.0));
  EXPECT_TRUE(std::isnan(Sqrt(-1.0).hi));
  // Beyond the double range a value is infinite, as a double is.
  EXPECT_EQ(TDoubleDouble(1e300) * TDoubleDouble(1e10), TDoubleDouble(INFINITY));
  EXPECT_EQ(ToDouble(TDoubleDouble(INFINITY) + 1.0), INFINITY);
}

}  // namespace
}  // namespace morvena
