#include "run/batch_runs.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

#include "model/pendulum.h"
#include "model/x87_control.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

// Lines are handed out in blocks: large enough that taking one costs nothing
// beside its runs, small enough that the threads finish together.
constexpr std::size_t kLinesPerBlock = 256;

void WriteLine(const TBatchResults& results, std::size_t index, const TFieldNumbers& numbers) {
  const std::size_t first = index * kSampleCount;
  try {
    const TRunResult run = ComputeRun(numbers);
    results.T[index] = run.simulation.T;
    std::copy(run.simulation.x1.begin(), run.simulation.x1.end(), results.x1.begin() + static_cast<std::ptrdiff_t>(first));
    std::copy(run.simulation.x2.begin(), run.simulation.x2.end(), results.x2.begin() + static_cast<std::ptrdiff_t>(first));
    results.fault[index] = kNoFault;
  } catch (const TFloatingPointFault& fault) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    results.T[index] = kNaN;
    std::fill_n(results.x1.begin() + static_cast<std::ptrdiff_t>(first), kSampleCount, kNaN);
    std::fill_n(results.x2.begin() + static_cast<std::ptrdiff_t>(first), kSampleCount, kNaN);
    results.fault[index] = FaultCode(fault.Kind());
  }
}

// What the threads share: the next block to take, and the first error that
// was not a fault, which stops them all.
class TBatchWork {
 public:
  TBatchWork(const TBatchLines& lines, const TBatchResults& results) : lines_(lines), results_(results) {}

  // Takes blocks until none is left or a thread has failed.
  void Work() {
    const std::size_t count = results_.T.size();
    try {
      while (!failed_.load(std::memory_order_relaxed)) {
        const std::size_t first = nextBlock_.fetch_add(1, std::memory_order_relaxed) * kLinesPerBlock;
        if (first >= count) return;
        const std::size_t end = std::min(count, first + kLinesPerBlock);
        for (std::size_t index = first; index < end; ++index) WriteLine(results_, index, lines_(index));
      }
    } catch (...) {
      Fail(std::current_exception());
    }
  }

  void Fail(std::exception_ptr error) {
    const std::lock_guard lock(errorMutex_);
    if (!error_) error_ = error;
    failed_.store(true, std::memory_order_relaxed);
  }

  void RethrowError() const {
    if (error_) std::rethrow_exception(error_);
  }

 private:
  const TBatchLines& lines_;
  const TBatchResults& results_;
  std::atomic<std::size_t> nextBlock_{0};
  std::atomic<bool> failed_{false};
  std::mutex errorMutex_;
  std::exception_ptr error_;
};

// The positive whole number an OpenMP variable sets, as nproc reads it: the
// first of a comma-separated list, blanks around it allowed; 0 where it is
// unset or holds none.
int OpenMpNumber(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr) return 0;
  std::string_view text(value);
  text = text.substr(0, text.find(','));
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < 1) return 0;
  return number;
}

}  // namespace

void ComputeBatch(const TBatchLines& lines, const TBatchResults& results, int threads) {
  const std::size_t count = results.T.size();
  if (results.x1.size() != count * kSampleCount || results.x2.size() != count * kSampleCount ||
      results.fault.size() != count) {
    throw std::invalid_argument("a batch's result arrays must hold N values, N rows of samples and N faults");
  }
  if (threads < 1) throw std::invalid_argument("a batch needs at least one thread");
  const std::size_t blocks = (count + kLinesPerBlock - 1) / kLinesPerBlock;
  // No more threads than blocks; the calling thread is one of them.
  const std::size_t workers = std::min(static_cast<std::size_t>(threads), std::max<std::size_t>(blocks, 1));

  TBatchWork work(lines, results);
  std::vector<std::thread> helpers;
  helpers.reserve(workers - 1);
  for (std::size_t i = 1; i < workers; ++i) {
    try {
      // A new thread's control word is the system's default for threads,
      // not necessarily the model's.
      helpers.emplace_back([&work] {
        UseModelX87ControlWord();
        work.Work();
      });
    } catch (const std::system_error&) {
      break;  // the system has no more threads to give: the ones there share the work
    }
  }
  {
    const TModelX87Scope scope;  // the caller's thread, whatever word it had
    work.Work();
  }
  for (std::thread& thread : helpers) thread.join();
  work.RethrowError();
}

int AvailableCores() {
  int cores = 0;
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#endif
  if (cores < 1) cores = static_cast<int>(std::thread::hardware_concurrency());
  cores = std::max(cores, 1);
  for (const int limit : {OpenMpNumber("OMP_NUM_THREADS"), OpenMpNumber("OMP_THREAD_LIMIT")}) {
    if (limit > 0) cores = std::min(cores, limit);
  }
  return cores;
}

}  // namespace morvena
