#pragma once
// Many runs at once, spread over threads: a parameter study's sweep. Each
// line's results are ComputeRun's for the same nine numbers, bit for bit,
// whatever the number of threads.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "model/fault.h"
#include "run/run_params_reader.h"

namespace morvena {

// A line's fault as a small number: kNoFault where its run completed, else
// FaultCode of the fault's kind.
inline constexpr std::uint8_t kNoFault = 0;
constexpr std::uint8_t FaultCode(TFaultKind kind) { return static_cast<std::uint8_t>(1 + static_cast<int>(kind)); }

// Where a batch of N lines writes its results: N T values, N rows of
// kSampleCount samples of each series (row after row, no gaps) and N fault
// codes. A line that faults gets NaN for its T and for all its samples.
struct TBatchResults {
  std::span<double> T;
  std::span<double> x1;
  std::span<double> x2;
  std::span<std::uint8_t> fault;
};

// The numbers of line `index`; called from several threads at once.
using TBatchLines = std::function<TFieldNumbers(std::size_t index)>;

// Runs lines 0 to N - 1 (N is results.T's size) on `threads` threads at most,
// the calling thread among them. Every thread computes under the model's x87
// control word; the calling thread's own is restored afterwards. Throws
// std::invalid_argument when the results' sizes do not agree or `threads`
// is below 1; anything a line throws besides its fault (no memory) is
// rethrown here once every thread has ended.
void ComputeBatch(const TBatchLines& lines, const TBatchResults& results, int threads);

// The cores this process may run on, as nproc counts them: its processor
// affinity, or fewer where OMP_NUM_THREADS or OMP_THREAD_LIMIT says so
// (never more: a thread beyond the cores only waits). At least 1.
int AvailableCores();

}  // namespace morvena
