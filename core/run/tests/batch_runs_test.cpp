// A batch spread over threads gives each line exactly ComputeRun's results,
// a fault in one line leaves the others whole, and every thread computes
// under the model's x87 control word, whatever the caller's thread had.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "model/pendulum.h"
#include "model/x87_control.h"
#include "run/batch_runs.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

// The window's first run with x1 and x2 varied over many blocks of lines,
// a length of 0 (division by zero in the model) every 97th line and a step
// of 10 s (overflow) every 89th.
std::vector<TFieldNumbers> SweepLines(int count) {
  std::vector<TFieldNumbers> lines;
  for (int i = 0; i < count; ++i) {
    TFieldNumbers numbers = {10, 1000, 1000, 100, (i % 41) - 20, 0, (i % 37) - 18, i % 5, 100};
    if (i % 97 == 3) numbers[3] = 0;
    if (i % 89 == 7) numbers[8] = 10000;
    lines.push_back(numbers);
  }
  return lines;
}

struct TBatchArrays {
  explicit TBatchArrays(std::size_t count)
      : T(count), x1(count * kSampleCount), x2(count * kSampleCount), fault(count, 0xFF) {}
  TBatchResults Results() { return {T, x1, x2, fault}; }

  std::vector<double> T, x1, x2;
  std::vector<std::uint8_t> fault;
};

TBatchArrays Batch(const std::vector<TFieldNumbers>& lines, int threads) {
  TBatchArrays arrays(lines.size());
  ComputeBatch([&lines](std::size_t i) { return lines[i]; }, arrays.Results(), threads);
  return arrays;
}

// Holds line i of a batch to ComputeRun of the same numbers, bit for bit.
void ExpectLineIsItsRun(const TBatchArrays& arrays, std::size_t i, const TFieldNumbers& numbers) {
  SCOPED_TRACE("line " + std::to_string(i));
  std::optional<TRunResult> run;
  std::optional<TFaultKind> fault;
  try {
    run = ComputeRun(numbers);
  } catch (const TFloatingPointFault& error) {
    fault = error.Kind();
  }
  if (fault) {
    EXPECT_EQ(arrays.fault[i], FaultCode(*fault));
    EXPECT_TRUE(std::isnan(arrays.T[i]));
    for (int n = 0; n < kSampleCount; ++n) EXPECT_TRUE(std::isnan(arrays.x1[i * kSampleCount + n]));
    return;
  }
  ASSERT_EQ(arrays.fault[i], kNoFault);
  EXPECT_EQ(arrays.T[i], run->simulation.T);
  for (std::size_t n = 0; n < kSampleCount; ++n) {
    ASSERT_EQ(arrays.x1[i * kSampleCount + n], run->simulation.x1[n]) << "x1[" << n << "]";
    ASSERT_EQ(arrays.x2[i * kSampleCount + n], run->simulation.x2[n]) << "x2[" << n << "]";
  }
}

TEST(ComputeBatch, EachLineIsItsOwnRunOnOneThreadAndOnMany) {
  const std::vector<TFieldNumbers> lines = SweepLines(3000);
  for (const int threads : {1, 2, 7}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const TBatchArrays arrays = Batch(lines, threads);
    for (std::size_t i = 0; i < lines.size(); ++i) ExpectLineIsItsRun(arrays, i, lines[i]);
  }
}

TEST(ComputeBatch, TheFaultsAreTheModelsOwn) {
  const TBatchArrays arrays = Batch({{10, 1000, 1000, 0, 5, 0, 0, 0, 100},
                                     {10, 1000, 1000, -100, 5, 0, 0, 0, 100},
                                     {10, 1000, 1000, 100, 5, 0, 0, 0, 10000},
                                     {10, 1000, 1000, 100, 5, 0, 0, 0, 100}},
                                    2);
  EXPECT_EQ(arrays.fault, (std::vector<std::uint8_t>{FaultCode(TFaultKind::DivisionByZero),
                                                     FaultCode(TFaultKind::InvalidOperation),
                                                     FaultCode(TFaultKind::Overflow), kNoFault}));
}

#if defined(__x86_64__) || defined(__i386__)
// A thread whose control word rounds to 53 bits, as a Windows thread starts
// (and as a new thread inherits it on Linux): every line still gets the
// model's bits, and the caller keeps its own word.
TEST(ComputeBatch, ComputesUnderTheModelsControlWordAndGivesTheCallerItsOwnBack) {
  const std::vector<TFieldNumbers> lines = SweepLines(1500);
  SetX87ControlWord(0x027F);
  const TBatchArrays arrays = Batch(lines, 4);
  const unsigned after = X87ControlWord();
  UseModelX87ControlWord();
  EXPECT_EQ(after, 0x027Fu);
  for (std::size_t i = 0; i < lines.size(); ++i) ExpectLineIsItsRun(arrays, i, lines[i]);
}
#endif

TEST(ComputeBatch, RefusesResultsOfOtherSizesAndNoThreads) {
  TBatchArrays arrays(3);
  const TBatchLines lines = [](std::size_t) { return TFieldNumbers{}; };
  TBatchResults results = arrays.Results();
  results.x2 = results.x2.first(2 * kSampleCount);
  EXPECT_THROW(ComputeBatch(lines, results, 1), std::invalid_argument);
  EXPECT_THROW(ComputeBatch(lines, arrays.Results(), 0), std::invalid_argument);
}

TEST(ComputeBatch, AnErrorBesidesAFaultStopsTheBatchAndReachesTheCaller) {
  TBatchArrays arrays(5000);
  const TBatchLines lines = [](std::size_t i) {
    if (i == 2500) throw std::runtime_error("line 2500 cannot be read");
    return TFieldNumbers{10, 1000, 1000, 100, 5, 0, 0, 0, 100};
  };
  EXPECT_THROW(ComputeBatch(lines, arrays.Results(), 3), std::runtime_error);
}

#ifndef _WIN32
// Sets or clears an environment variable for as long as it lives.
class TEnvironmentValue {
 public:
  explicit TEnvironmentValue(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~TEnvironmentValue() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  TEnvironmentValue(const TEnvironmentValue&) = delete;
  TEnvironmentValue& operator=(const TEnvironmentValue&) = delete;
  void Set(const char* value) { setenv(name_, value, 1); }
  void Clear() { unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// OMP_NUM_THREADS and OMP_THREAD_LIMIT lower the count as nproc reads them;
// they never raise it, and a value that is no positive number is not there.
TEST(AvailableCores, TheAffinityOrFewerAsTheOpenMpVariablesSay) {
  TEnvironmentValue threads("OMP_NUM_THREADS");
  TEnvironmentValue limit("OMP_THREAD_LIMIT");
  threads.Clear();
  limit.Clear();
  const int cores = AvailableCores();
  ASSERT_GE(cores, 1);
  for (const char* text : {"1", " 1 ", "1,4", "1, 2"}) {
    threads.Set(text);
    EXPECT_EQ(AvailableCores(), 1) << "'" << text << "'";
  }
  for (const char* text : {"100000", "0", "-2", "two", "1x", ""}) {
    threads.Set(text);
    EXPECT_EQ(AvailableCores(), cores) << "'" << text << "'";
  }
  threads.Clear();
  limit.Set("1");
  EXPECT_EQ(AvailableCores(), 1);
}
#endif

}  // namespace
}  // namespace morvena
