#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "model/extended.h"
#include "model/rounding.h"
#include "model/tests/fault_of.h"

namespace morvena {
namespace {

using testing::FaultOf;

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

TEST(ExtendedTest, FaultsAreRaisedWhereTheHardwareRaisesThem) {
  struct Case {
    const char* name;
    std::function<void()> operation;
    std::optional<TFaultKind> fault;
  };
  const Case cases[] = {
      {"1 / 0", [] { (void)(Extended(1.0L) / Extended(0.0L)); }, TFaultKind::DivisionByZero},
      {"-1 / -0", [] { (void)(Extended(-1.0L) / Extended(-0.0L)); }, TFaultKind::DivisionByZero},
      {"0 / 0", [] { (void)(Extended(0.0L) / Extended(0.0L)); }, TFaultKind::InvalidOperation},
      {"inf / 0 is exact", [] { (void)(Extended(kInf) / Extended(0.0L)); }, std::nullopt},
      {"inf / inf", [] { (void)(Extended(kInf) / Extended(kInf)); }, TFaultKind::InvalidOperation},
      {"inf - inf", [] { (void)(Extended(kInf) - Extended(kInf)); }, TFaultKind::InvalidOperation},
      {"inf + 1 is exact", [] { (void)(Extended(kInf) + Extended(1.0L)); }, std::nullopt},
      {"0 * inf", [] { (void)(Extended(0.0L) * Extended(kInf)); }, TFaultKind::InvalidOperation},
      {"NaN / 0 stays quiet", [] { (void)(Extended(kNaN) / Extended(0.0L)); }, std::nullopt},
      {"NaN * 2 stays quiet", [] { (void)(Extended(kNaN) * Extended(2.0L)); }, std::nullopt},
      {"sqrt(-1)", [] { (void)Sqrt(Extended(-1.0L)); }, TFaultKind::InvalidOperation},
      {"sqrt(-0) is -0", [] { (void)Sqrt(Extended(-0.0L)); }, std::nullopt},
      {"extended overflow in a product", [] { (void)(Extended(LDBL_MAX) * Extended(2.0L)); }, TFaultKind::Overflow},
      {"extended overflow in a quotient", [] { (void)(Extended(LDBL_MAX) / Extended(0.5L)); }, TFaultKind::Overflow},
      {"store beyond the double range", [] { (void)Store(Extended(DBL_MAX) * Extended(2.0L)); }, TFaultKind::Overflow},
      {"store of -1e309", [] { (void)Store(Extended(-1e309L)); }, TFaultKind::Overflow},
      {"store of an infinity is exact", [] { (void)Store(Extended(kInf)); }, std::nullopt},
      {"underflow passes", [] { (void)Store(Extended(DBL_MIN) * Extended(1e-10L)); }, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FaultOf(c.operation), c.fault) << c.name;
  }
}

TEST(ExtendedTest, StoreRoundsToNearestDoubleAndOnlyOverflowsPastTheLastHalfStep) {
  // Just under half an ulp above DBL_MAX still rounds down to DBL_MAX.
  const long double justBelowHalfway = static_cast<long double>(DBL_MAX) + 0x1p969L;
  EXPECT_EQ(Store(Extended(justBelowHalfway)), DBL_MAX);
  const long double halfway = static_cast<long double>(DBL_MAX) + 0x1p970L;
  EXPECT_EQ(FaultOf([&] { (void)Store(Extended(halfway)); }), TFaultKind::Overflow);
  // One rounding from the extended value, ties to even: 1 + 2^-53 lies halfway.
  EXPECT_EQ(Store(Extended(1.0L + 0x1p-53L)), 1.0);
  EXPECT_EQ(Store(Extended(1.0L + 0x1p-53L + 0x1p-63L)), 1.0 + 0x1p-52);
}

TEST(ExtendedTest, ArithmeticIsExtendedUntilStored) {
  // (1 + 2^-60) - 1 is lost in double but kept in extended precision.
  const Extended sum = Extended(1.0) + Extended(0x1p-60L);
  EXPECT_EQ(Store(sum - Extended(1.0)), 0x1p-60);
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

TEST(RoundNearestEvenTest, HalvesGoToTheEvenNeighbour) {
  const struct {
    long double value;
    std::int64_t rounded;
  } cases[] = {
      {2.5L, 2},  {3.5L, 4},   {-2.5L, -2}, {-3.5L, -4},  {0.5L, 0},   {1.5L, 2},
      {0.49999999999999999L, 0}, {2.5000000000000001L, 3}, {-0.0L, 0}, {1e18L, 1000000000000000000},
      {-9223372036854775808.0L, std::numeric_limits<std::int64_t>::min()},
      {9223372036854775807.0L, std::numeric_limits<std::int64_t>::max()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundNearestEven(Extended(c.value)), c.rounded) << static_cast<double>(c.value);
  }
}

TEST(RoundNearestEvenTest, ValuesBeyondSixtyFourBitsAreInvalid) {
  for (const long double v : {9223372036854775808.0L, -9223372036854775809.0L, 1e19L, -1e300L, kInf, kNaN}) {
    EXPECT_EQ(FaultOf([v] { (void)RoundNearestEven(Extended(v)); }), TFaultKind::InvalidOperation)
        << static_cast<double>(v);
  }
}

}  // namespace
}  // namespace morvena
