/*
 * Checks which texts are read as whole numbers. The first table passes 0 as the default, so a
 * refused text and a real zero look alike there; the second test tells them apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "input/whole_number.h"

namespace morvena {
namespace {

// Hexadecimal digits fill 32 bits and wrap, so $FFFFFFFF is -1 and its negation 1, while the
// decimal 2147483648 is refused.
TEST(WholeNumberTest, ReadsTheTextsTheWindowAccepts) {
  const struct {
    // A std::string keeps the null inside the last case; its literal is split because \02 would be
    // one octal escape.
    std::string text;
    std::int32_t value;
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {"  42", 42},
      {"42 ", 0},
      {"+42", 42},
      {"-42", -42},
      {"- 42", 0},
      {"+-42", 0},
      {"--42", 0},
      {"007", 7},
      {"12.5", 0},
      {"1e3", 0},
      {"1,000", 0},
      {"$1F", 31},
      {"0x1f", 31},
      {"0X1F", 31},
      {"X10", 16},
      {"x10", 16},
      {"-$10", -16},
      {"+$10", 16},
      {"  -0x10", -16},
      {"$", 0},
      {"0x", 0},
      {"-", 0},
      {"+", 0},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483647 - 1},
      {"-$80000000", -2147483647 - 1},
      {"-$FFFFFFFF", 1},
      {"$000000000001", 1},
      {"$100000000", 0},
      {"$1G", 0},
      {"$ 1", 0},
      {"0x-1", 0},
      {"2147483647", 2147483647},
      {"2147483648", 0},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", 0},
      {"00000000002147483647", 2147483647},
      {"99999999999999999999", 0},
      {"\t42", 0},
      {"42\n", 0},
      {std::string("4\0" "2", 3), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadWholeNumber(c.text, 0), c.value) << '"' << c.text << '"';
  }
}

TEST(WholeNumberTest, TextsThatAreNoNumberGiveTheDefault) {
  for (const char* text : {"", "abc", "42 ", "$"}) {
    EXPECT_EQ(ReadWholeNumber(text, -77), -77) << '"' << text << '"';
    EXPECT_FALSE(ParseWholeNumber(text).has_value()) << '"' << text << '"';
  }
  EXPECT_EQ(ReadWholeNumber("0", -77), 0);
}

}  // namespace
}  // namespace morvena
