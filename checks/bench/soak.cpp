// The soak: 100,000 runs (or as many as its one argument says) one after
// another on one 400 x 400 image canvas and one plotting unit, the way a long
// session in the window makes them: the
// start-up texts and random ones, many of which fault in the model or in the
// drawing. Prints the peak resident memory after a warm-up and at the end,
// the growth beside its 1 MB budget, and how the runs ended. A growth over
// the budget is reported, never failed: this is a measurement, not a test.

#include <sys/resource.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas/image_canvas.h"
#include "model/fault.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

constexpr int kDefaultRunCount = 100'000;
constexpr int kCanvasSide = 400;
constexpr long kGrowthBudgetKiB = 1024;  // 1 MB
// Fixed, so that every soak makes the same runs.
constexpr std::uint64_t kSeed = 20'240'905;
// One run in this many has the start-up texts; the others are random.
constexpr int kStartUpEvery = 4;
// Random runs in the warm-up: the first few raise the peak once (code and
// library paths used for the first time) before it settles.
constexpr int kRandomWarmUpRuns = 24;

// The peak resident set of this process so far, in KiB.
long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TFieldTexts WithField(TField field, std::string text) {
  TFieldTexts texts = InitialFieldTexts();
  texts[static_cast<std::size_t>(field)] = std::move(text);
  return texts;
}

// The warm-up takes each way a run can go once, so that whatever is loaded or
// cached on first use (the font, its glyphs) is in memory before the first
// measurement.
std::vector<TFieldTexts> WarmUpRuns() {
  return {
      InitialFieldTexts(),
      WithField(TField::t, "1000"),   // faults in the drawing
      WithField(TField::t, "10000"),  // overflows in the model
      WithField(TField::t, "366"),    // grows off the plot
      WithField(TField::l, "0"),      // division by zero
      WithField(TField::l, "-100"),   // square root of a negative number
      WithField(TField::x2, "-5"),    // opposite phase
      WithField(TField::k, "$FFFFFFFF"),
  };
}

// Random field texts: mostly numbers a user might type for that field (zero
// and negative ones included), some at the ends of the 32-bit range, some in
// hexadecimal and some that are not numbers at all.
class TRandomFieldTexts {
 public:
  explicit TRandomFieldTexts(std::uint64_t seed) : engine_(seed) {}

  TFieldTexts Next() {
    TFieldTexts texts;
    for (int field = 0; field < kFieldCount; ++field) {
      texts[static_cast<std::size_t>(field)] = FieldText(static_cast<TField>(field));
    }
    return texts;
  }

 private:
  struct TRange {
    std::int32_t low;
    std::int32_t high;
  };

  // What a user might type into each field, in its own unit.
  static TRange TypedRange(TField field) {
    switch (field) {
      case TField::k:
        return {-20, 200};
      case TField::m1:
      case TField::m2:
        return {-100, 3000};
      case TField::l:
        return {-20, 300};
      case TField::x1:
      case TField::x2:
        return {-30, 30};
      case TField::v1:
      case TField::v2:
        return {-100, 100};
      case TField::t:
        return {0, 1500};
    }
    return {0, 0};
  }

  std::int32_t Uniform(std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(engine_);
  }

  std::string FieldText(TField field) {
    const TRange typed = TypedRange(field);
    switch (Uniform(0, 9)) {
      case 0:
        return ExtremeNumber();
      case 1:
        return HexText(Uniform(typed.low, typed.high));
      case 2:
        return Garbage();
      default:
        return std::to_string(Uniform(typed.low, typed.high));
    }
  }

  std::string ExtremeNumber() {
    constexpr std::array<std::int32_t, 5> kExtremes = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max()};
    const std::int32_t pick = Uniform(0, static_cast<std::int32_t>(kExtremes.size()));
    if (pick == static_cast<std::int32_t>(kExtremes.size())) {
      return std::to_string(Uniform(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
    return std::to_string(kExtremes[static_cast<std::size_t>(pick)]);
  }

  std::string HexText(std::int32_t value) {
    static constexpr std::array<const char*, 5> kPrefixes = {"$", "x", "X", "0x", "0X"};
    const char* prefix = kPrefixes[static_cast<std::size_t>(Uniform(0, 4))];
    const bool negative = value < 0;
    const auto magnitude = static_cast<unsigned>(negative ? -static_cast<std::int64_t>(value) : value);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%X", magnitude);
    return std::string(negative ? "-" : "") + prefix + digits;
  }

  // Up to six characters from a set that makes numbers now and then.
  std::string Garbage() {
    static constexpr char kCharacters[] = "0123456789 +-$xX.eE,\t";
    constexpr auto kLast = static_cast<std::int32_t>(sizeof kCharacters - 2);
    std::string text;
    for (std::int32_t length = Uniform(0, 6); length > 0; --length) {
      text += kCharacters[static_cast<std::size_t>(Uniform(0, kLast))];
    }
    return text;
  }

  std::mt19937_64 engine_;
};

enum class TStage { Model, Drawing };

struct TTally {
  long completed = 0;
  // Faults by stage and kind.
  std::array<std::array<long, 3>, 2> faults{};

  void CountFault(TStage stage, TFaultKind kind) {
    ++faults[static_cast<std::size_t>(stage)][static_cast<std::size_t>(kind)];
  }
};

// One press of the button: read, simulate, draw; a fault ends the run where it
// happens, as it does in the window.
void RunOnce(const TFieldTexts& texts, Unit2& plot, TImageCanvas& canvas, TTally& tally) {
  TRunResult run;
  try {
    run = ComputeRun(texts);
  } catch (const TFloatingPointFault& fault) {
    tally.CountFault(TStage::Model, fault.Kind());
    return;
  }
  try {
    DrawRun(run, plot, canvas);
  } catch (const TFloatingPointFault& fault) {
    tally.CountFault(TStage::Drawing, fault.Kind());
    return;
  }
  ++tally.completed;
}

void PrintLine(const std::string& label, const std::string& value) {
  std::printf("%-44s %s\n", label.c_str(), value.c_str());
}

std::string FaultCounts(const std::array<long, 3>& byKind) {
  char text[120];
  std::snprintf(text, sizeof text, "division by zero %ld, invalid operation %ld, overflow %ld",
                byKind[static_cast<std::size_t>(TFaultKind::DivisionByZero)],
                byKind[static_cast<std::size_t>(TFaultKind::InvalidOperation)],
                byKind[static_cast<std::size_t>(TFaultKind::Overflow)]);
  return text;
}

int Soak(int runCount) {
  TImageCanvas canvas(kCanvasSide, kCanvasSide);
  Unit2 plot = Unit2::Following(canvas);
  TTally tally;
  TRandomFieldTexts random(kSeed);
  const TFieldTexts startUp = InitialFieldTexts();

  int runs = 0;
  for (const TFieldTexts& texts : WarmUpRuns()) {
    RunOnce(texts, plot, canvas, tally);
    ++runs;
  }
  for (int n = 0; n < kRandomWarmUpRuns; ++n, ++runs) RunOnce(random.Next(), plot, canvas, tally);
  const int warmUpRuns = runs;
  const auto start = std::chrono::steady_clock::now();
  const long startKiB = PeakResidentKiB();

  for (; runs < runCount; ++runs) {
    RunOnce(runs % kStartUpEvery == 0 ? startUp : random.Next(), plot, canvas, tally);
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const long endKiB = PeakResidentKiB();
  const long growthKiB = endKiB - startKiB;

  std::printf("morvena_soak: %d runs on one %d x %d canvas, start-up texts and random ones (seed %llu)\n",
              runs, kCanvasSide, kCanvasSide, static_cast<unsigned long long>(kSeed));
  PrintLine("completed", std::to_string(tally.completed));
  PrintLine("faulted in the model", FaultCounts(tally.faults[static_cast<std::size_t>(TStage::Model)]));
  PrintLine("faulted in the drawing", FaultCounts(tally.faults[static_cast<std::size_t>(TStage::Drawing)]));
  PrintLine("peak resident memory after " + std::to_string(warmUpRuns) + " warm-up runs",
            std::to_string(startKiB) + " KiB");
  PrintLine("peak resident memory after " + std::to_string(runs) + " runs", std::to_string(endKiB) + " KiB");
  PrintLine("growth", std::to_string(growthKiB) + " KiB, budget " + std::to_string(kGrowthBudgetKiB) + " KiB: " +
                          (growthKiB < kGrowthBudgetKiB ? "under" : "OVER"));
  char timeText[80];
  std::snprintf(timeText, sizeof timeText, "%.2f s, %.1f us a run", elapsed.count(),
                elapsed.count() * 1e6 / static_cast<double>(runs - warmUpRuns));
  PrintLine("time after the warm-up", timeText);
  return 0;
}

}  // namespace
}  // namespace morvena

int main(int argc, char** argv) {
  int runCount = morvena::kDefaultRunCount;
  if (argc > 1) {
    const std::string_view text = argv[1];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), runCount);
    if (error != std::errc() || end != text.data() + text.size() || runCount <= 0) {
      std::fputs("usage: morvena_soak [RUNS]\n", stderr);
      return 2;
    }
  }
  try {
    return morvena::Soak(runCount);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "morvena_soak: %s\n", error.what());
    return 1;
  }
}
