// The native, the software and the library backend of the extended
// arithmetic, side by side on this processor: every operation on boundary and
// random operands, and whole runs, must give the same bits and the same
// faults.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "differential/operand_generator.h"
#include "differential/operation_outcome.h"
#include "differential/whole_run_record.h"

namespace morvena::differential {
namespace {

constexpr std::array kAllOperations = {
    TOperation::Add,   TOperation::Subtract,         TOperation::Multiply, TOperation::Divide, TOperation::Negate,
    TOperation::Sqrt,  TOperation::Store, TOperation::RoundNearestEven, TOperation::Compare};

// Stops reporting after a few differences: one is enough to look into.
class TDifferences {
 public:
  void Check(const std::optional<std::string>& difference) {
    if (!difference) return;
    if (++count_ <= 10) ADD_FAILURE() << *difference;
  }
  int Count() const { return count_; }

 private:
  int count_ = 0;
};

TEST(BackendsTest, EveryOperationAgreesOnEveryPairOfBoundaryOperands) {
  const std::vector<TOperand> operands = BoundaryOperands();
  TDifferences differences;
  for (const TOperation operation : kAllOperations) {
    for (const TOperand& a : operands) {
      for (const TOperand& b : operands) differences.Check(Difference(operation, a, b));
    }
  }
  EXPECT_EQ(differences.Count(), 0);
}

TEST(BackendsTest, EveryOperationAgreesOnRandomOperandsNearTheEdges) {
  std::mt19937_64 random(20261214);
  TDifferences differences;
  for (int i = 0; i < 200000; ++i) {
    const TOperand a = RandomOperand(random);
    const TOperand b = RelatedOperand(a, random);
    differences.Check(Difference(kAllOperations[random() % kAllOperations.size()], a, b));
  }
  EXPECT_EQ(differences.Count(), 0);
}

TEST(BackendsTest, ConversionsAgreeOnRandomDoublesAndIntegers) {
  std::mt19937_64 random(7);
  TDifferences differences;
  const TOperand unused;
  for (int i = 0; i < 20000; ++i) {
    TOperand raw;
    raw.significand = random();
    differences.Check(Difference(i % 2 == 0 ? TOperation::FromDouble : TOperation::FromInt32, raw, unused));
  }
  EXPECT_EQ(differences.Count(), 0);
}

std::string Joined(const std::array<std::string, 9>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += "\"" + text + "\" ";
  return joined;
}

TEST(BackendsTest, WholeRunsGiveTheSameNumbersTextsFaultsAndPictures) {
  std::vector<std::array<std::string, 9>> runs = {
      {"10", "1000", "1000", "100", "5", "0", "0", "0", "100"},      // the window's first run
      {"10", "1000", "1000", "100", "5", "0", "-5", "0", "100"},     // opposite phase
      {"10", "1000", "1000", "100", "5", "0", "0", "0", "366"},      // a step too long: growth
      {"10", "1000", "1000", "100", "5", "0", "0", "0", "30000"},    // a sample overflows
      {"10", "0", "1000", "100", "5", "0", "0", "0", "100"},         // division by zero
      {"0", "0", "0", "100", "5", "0", "0", "0", "100"},             // invalid operation
      {"10", "1000", "1000", "-100", "5", "0", "0", "0", "100"},     // root of a negative
      {"10", "1000", "1000", "0", "5", "0", "0", "0", "100"},        // zero length
      {"2147483647", "1", "1", "1", "2147483647", "2147483647", "-2147483648", "-2147483648", "2147483647"},
      {"-2147483648", "-1", "1", "2147483647", "-5", "$7FFFFFFF", "0x80000000", "-0", "1"},
      {"", "", "", "", "", "", "", "", ""},
  };
  std::mt19937_64 random(1214);
  for (int i = 0; i < 300; ++i) runs.push_back(RandomFieldTexts(random));

  int completed = 0;
  int differences = 0;
  for (const auto& texts : runs) {
    const morvena_differential::TWholeRunRecord native = morvena::RecordWholeRun(texts);
    const struct {
      const char* name;
      morvena_differential::TWholeRunRecord record;
    } others[] = {{"soft", morvena_soft::RecordWholeRun(texts)}, {"library", morvena_mpfr::RecordWholeRun(texts)}};
    for (const auto& other : others) {
      if (native != other.record && ++differences <= 10) {
        ADD_FAILURE() << "the run of " << Joined(texts) << "differs between native and " << other.name << " in "
                      << morvena_differential::FirstDifferingPart(native, other.record) << " (faults \""
                      << native.fault << "\" / \"" << other.record.fault << "\")";
      }
    }
    if (native.fault.empty()) ++completed;
  }
  EXPECT_EQ(differences, 0);
  // Both completed runs and faults are among them.
  EXPECT_GT(completed, 100);
  EXPECT_LT(completed, static_cast<int>(runs.size()));
}

}  // namespace
}  // namespace morvena::differential
