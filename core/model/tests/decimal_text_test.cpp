// Numbers as text are the same on every build: the forms made from {fmt}'s
// digits, which the WebAssembly build uses, give what std::to_chars gives
// here, and the tables hold every build to the same texts.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "model/decimal_text.h"

namespace morvena {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The cases where the choice of form, the tie between forms, the exact
// digits of a whole number and the rounding of a tie show.
TEST(DecimalTextTest, ShortestFormOfTrickyValues) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {0.1, "0.1"},
      {-0.3, "-0.3"},
      {2.0 / 3.0, "0.6666666666666666"},
      {100.0, "100"},
      {123456.0, "123456"},
      {0.001, "0.001"},                                   // as long as 1e-03: fixed wins the tie
      {1e-5, "1e-05"},
      {1e15, "1e+15"},
      {1e20, "1e+20"},
      {123456789012345680000.0, "123456789012345683968"},  // fixed, the exact digits of the whole number
      {100000.0, "1e+05"},                                 // shorter than 100000
      {1152921504606846976.0, "1152921504606846976"},      // 2^60: 19 exact digits against 21
      {1.5e300, "1.5e+300"},
      {0.000123, "0.000123"},                              // as long as 1.23e-04
      {0.0000123, "1.23e-05"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {kInfinity, "inf"},
      {-kInfinity, "-inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.text;
    EXPECT_EQ(from_fmt::ShortestDecimal(c.value), c.text) << c.text;
  }
}

TEST(DecimalTextTest, FixedFormRoundsCorrectlyWithTiesToEven) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.25, 1, "0.2"},   // an exact tie goes to the even digit
      {0.75, 1, "0.8"},
      {0.35, 1, "0.3"},   // 0.35 is a little below its decimal
      {2.5, 0, "2"},
      {-0.04, 1, "-0.0"},
      {1e22, 1, "10000000000000000000000.0"},
      {123.456, 2, "123.46"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FixedDecimal(c.value, c.decimals), c.text) << c.text;
    EXPECT_EQ(from_fmt::FixedDecimal(c.value, c.decimals), c.text) << c.text;
  }
}

TEST(DecimalTextTest, ScientificAndGeneralFormsRoundWithTiesToEven) {
  const struct {
    double value;
    int digits;
    const char* scientific;  // digits after the first
    const char* general;     // significant digits
  } cases[] = {
      {0.1234567, 4, "1.2346e-01", "0.1235"},
      {12345678.0, 3, "1.235e+07", "1.23e+07"},  // the exponent reaches the digits: scientific
      {125.0, 1, "1.2e+02", "1e+02"},            // exact ties go to the even digit
      {9999.5, 3, "1.000e+04", "1e+04"},         // the tie 9.9995 goes to the even 10.000
      {100.0, 4, "1.0000e+02", "100"},           // no trailing zeros in the general form
      {0.0001, 2, "1.00e-04", "0.0001"},
      {0.00001, 2, "1.00e-05", "1e-05"},
      {-1234567.0, 2, "-1.23e+06", "-1.2e+06"},
      {-0.0, 2, "-0.00e+00", "-0"},
      {kInfinity, 2, "inf", "inf"},
      {-kInfinity, 2, "-inf", "-inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScientificDecimal(c.value, c.digits), c.scientific) << c.scientific;
    EXPECT_EQ(from_fmt::ScientificDecimal(c.value, c.digits), c.scientific) << c.scientific;
    EXPECT_EQ(GeneralDecimal(c.value, c.digits), c.general) << c.general;
    EXPECT_EQ(from_fmt::GeneralDecimal(c.value, c.digits), c.general) << c.general;
  }
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::string ToChars(double value) {
  char buffer[400];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string ToChars(double value, int decimals) {
  char buffer[800];
  return std::string(buffer,
                     std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr);
}

// Where the library has std::to_chars for doubles, the forms from {fmt}'s
// digits agree with it on values from every part of the range.
TEST(DecimalTextTest, FormsFromFmtAgreeWithToCharsOnRandomValues) {
  std::mt19937_64 random(20261214);
  for (int i = 0; i < 200000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (std::isnan(value)) continue;
    ASSERT_EQ(from_fmt::ShortestDecimal(value), ToChars(value)) << std::bit_cast<std::uint64_t>(value);
    // Values of the sizes the labels and readouts print.
    const double ordinary = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 90);
    const int decimals = static_cast<int>(random() % 4);
    ASSERT_EQ(from_fmt::FixedDecimal(ordinary, decimals), ToChars(ordinary, decimals)) << ordinary;
    ASSERT_EQ(from_fmt::ShortestDecimal(ordinary), ToChars(ordinary)) << ordinary;
  }
}

// The scientific and general forms from {fmt}'s digits agree with
// std::to_chars too, at every precision the programs use and beyond.
TEST(DecimalTextTest, ScientificAndGeneralFormsFromFmtAgreeWithToChars) {
  std::mt19937_64 random(20261215);
  char buffer[400];
  for (int i = 0; i < 100000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (std::isnan(value)) continue;
    const int digits = 1 + static_cast<int>(random() % 17);
    ASSERT_EQ(from_fmt::ScientificDecimal(value, digits),
              std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                                digits).ptr))
        << value;
    ASSERT_EQ(from_fmt::GeneralDecimal(value, digits),
              std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                                digits).ptr))
        << value;
  }
}
#endif

}  // namespace
}  // namespace morvena
