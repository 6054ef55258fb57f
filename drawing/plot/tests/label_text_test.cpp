#include <gtest/gtest.h>

#include "plot/label_text.h"

namespace morvena {
namespace {

TEST(LabelTextTest, OneDecimalCutFromEighteenDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {-0.04, "-0.0"},
      {0.04, "0.0"},
      {0.05, "0.1"},  // 0.05 is a little above 1/20 as a double, and rounds up either way
      {0.25, "0.3"},  // half up on the cut digit, where printf would give 0.2
      {0.15, "0.1"},  // the double nearest 0.15 lies just below it
      {0.35, "0.3"},  // so does the double nearest 0.35
      {9.96, "10.0"},
      {99.95, "100.0"},
      {-2.0, "-2.0"},
      {-4.0 / 3.0, "-1.3"},
      {-2.0 / 3.0, "-0.7"},
      {2.0 / 3.0, "0.7"},
      {4.0 / 3.0, "1.3"},
      {100.0, "100.0"},
      {20.0, "20.0"},
      {12.25, "12.3"},
      {15.99, "16.0"},
      {123456.75, "123456.8"},
      {1234567890123456.0, "1234567890123456.0"},
      {1e16, "10000000000000000.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatLabel(c.value), c.text) << c.value;
  }
}

}  // namespace
}  // namespace morvena
