#include <gtest/gtest.h>

#include "run/run_params_reader.h"

namespace morvena {
namespace {

TEST(RunParamsReaderTest, InitialTextsGiveTheDefaultRunInSIUnits) {
  const TRunParams p = ReadRunParams(InitialFieldTexts());
  TRunParams expected;
  expected.k = 10;
  expected.m1 = 1.0;
  expected.m2 = 1.0;
  expected.l = 1.0;
  expected.x1_0 = 0.05;
  expected.dt = 0.1;
  EXPECT_EQ(p, expected);
}

TEST(RunParamsReaderTest, EachFieldLandsInItsOwnParameterWithItsOwnScale) {
  // Distinct numbers in every field catch a swapped field or scale.
  const TFieldTexts texts = {"-3", "-500", "2000", "250", "7", "-9", "11", "13", "2147483647"};
  const TRunParams p = ReadRunParams(texts);
  EXPECT_EQ(p.k, -3);
  EXPECT_EQ(p.m1, -0.5);
  EXPECT_EQ(p.m2, 2.0);
  EXPECT_EQ(p.l, 2.5);
  EXPECT_EQ(p.x1_0, 0.07);
  EXPECT_EQ(p.v1, -0.09);
  EXPECT_EQ(p.x2_0, 0.11);
  EXPECT_EQ(p.v2, 0.13);
  EXPECT_EQ(p.dt, 2147483.647);
}

TEST(RunParamsReaderTest, AnythingThatIsNoWholeNumberCountsAsZero) {
  TFieldTexts texts = InitialFieldTexts();
  texts[static_cast<std::size_t>(TField::l)] = "";
  texts[static_cast<std::size_t>(TField::m2)] = "1.5";
  texts[static_cast<std::size_t>(TField::k)] = "$10";
  const TRunParams p = ReadRunParams(texts);
  EXPECT_EQ(p.l, 0.0);
  EXPECT_EQ(p.m2, 0.0);
  EXPECT_EQ(p.k, 16);
}

TEST(RunParamsReaderTest, ConversionIsTheNearestDoubleToTheExactQuotient) {
  // Plain double division rounds the exact quotient once, like the
  // extended-precision division stored as a double.
  for (const std::int32_t n : {1, 3, 7, 333, 2147483647, -2147483647 - 1, -12345, 999999}) {
    TFieldTexts texts = InitialFieldTexts();
    texts[static_cast<std::size_t>(TField::x1)] = std::to_string(n);
    texts[static_cast<std::size_t>(TField::m1)] = std::to_string(n);
    const TRunParams p = ReadRunParams(texts);
    EXPECT_EQ(p.x1_0, static_cast<double>(n) / 100.0) << n;
    EXPECT_EQ(p.m1, static_cast<double>(n) / 1000.0) << n;
  }
}

}  // namespace
}  // namespace morvena
