#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "run/whole_number.h"

namespace morvena {
namespace {

// Every text as the window reads it: the number, or none. A text that holds
// no number reads as the field's default (0 in the window), which a caller
// such as morvena-cli must be able to tell from a typed "0".
TEST(WholeNumberTest, ReadsTheTextsTheWindowAcceptsAndTellsNoNumberFromZero) {
  constexpr std::optional<std::int32_t> kNone = std::nullopt;
  const struct {
    std::string text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"0", 0},
      {"-0", 0},
      {"$0", 0},
      {"0x00000000", 0},
      {"  +000", 0},
      {"", kNone},
      {"   ", kNone},
      {"  42", 42},
      {"42 ", kNone},
      {"+42", 42},
      {"-42", -42},
      {"- 42", kNone},
      {"+-42", kNone},
      {"--42", kNone},
      {"007", 7},
      {"12.5", kNone},
      {"1e3", kNone},
      {"1,000", kNone},
      {"$1F", 31},
      {"0x1f", 31},
      {"0X1F", 31},
      {"X10", 16},
      {"x10", 16},
      {"-$10", -16},
      {"+$10", 16},
      {"  -0x10", -16},
      {"$", kNone},
      {"0x", kNone},
      {"-", kNone},
      {"+", kNone},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483647 - 1},
      {"-$80000000", -2147483647 - 1},
      {"-$FFFFFFFF", 1},
      {"$000000000001", 1},
      {"$100000000", kNone},
      {"$1G", kNone},
      {"$ 1", kNone},
      {"0x-1", kNone},
      {"2147483647", 2147483647},
      {"2147483648", kNone},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", kNone},
      {"00000000002147483647", 2147483647},
      {"99999999999999999999", kNone},
      {"\t42", kNone},
      {"42\n", kNone},
      {std::string("4\0" "2", 3), kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ReadWholeNumber(c.text, -77), c.value.value_or(-77)) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace morvena
