#pragma once
// The analysis of a run as a list of named figures, each with the size its
// error is measured against, and the comparison of two such lists: the
// program's own figures against a reference's (analysis_reference.h), or
// against the reference's figures carried as data (analysis_reference_data.inc)
// where a build has no MPFR.
//
// Each figure's size:
//   - its own size, for every figure that is one number (an eigenvalue, a
//     period, an energy, the largest deviation and drift);
//   - 1 for a shape's components, whose larger one is 1;
//   - the largest of the start's mode coordinates and amplitudes (the same
//     for the rates, in m/s), for each mode's share of the start: a
//     coordinate the program takes as none (a rounding of the start values)
//     is measured against the start;
//   - that, divided by the mode's amplitude, for a phase: it is as sharp as
//     its amplitude is large;
//   - for the exact solution of a pendulum at sample n, its own size on the
//     scale of the samples: the larger of |x| and |v dt| at that time. A
//     sample near a zero crossing holds no relative accuracy of its own; its
//     neighbours lie |v dt| away.
// A size of 0 asks for the same value exactly (kinds, counts, yes and no).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/run_analysis.h"

namespace morvena::testing {

struct TReferenceFigure {
  std::string key;
  std::optional<double> value;  // none where the figure does not exist
  double size = 0.0;

  friend bool operator==(const TReferenceFigure&, const TReferenceFigure&) = default;
};
using TReferenceFigures = std::vector<TReferenceFigure>;

// The key of mode m's (0 or 1) figure `name`: "mode1.omega".
std::string ModeFigureKey(std::size_t m, std::string_view name);

// The program's own figures under the same keys; non-finite values are none.
using TFigureValues = std::map<std::string, std::optional<double>>;
TFigureValues FigureValuesOf(const TRunAnalysis& analysis);

// |value - reference| / size of one figure, 0 where they are the same; +inf
// where one is none and the other is not, or a size of 0 is not met exactly.
double RelativeError(const TReferenceFigure& reference, const std::optional<double>& value);

struct TWorstFigure {
  std::string key;
  double error = 0.0;
};

// The figure of the largest error, and every figure beyond `tolerance`, one
// line each; a figure the program has and the reference not, or the other
// way round, is a disagreement too.
struct TComparison {
  TWorstFigure worst;
  std::vector<std::string> disagreements;
};
TComparison Compare(const TReferenceFigures& reference, const TFigureValues& values, double tolerance);

// The disagreements one a line (the first dozen), and the largest error in
// words, for a test's messages.
std::string DisagreementsText(const TComparison& comparison);
std::string LargestErrorText(const TComparison& comparison);

// The figures that the data of analysis_reference_data.inc carries: every one
// but the exact solution and the energy at most samples, which the builds
// with MPFR hold at every sample.
bool CarriedAsData(std::string_view key);

// The figures of runs as text, "run NAME", then "key value size" a line
// ("none" for a missing value), and back.
std::string FiguresText(std::string_view run, const TReferenceFigures& figures);
std::map<std::string, TReferenceFigures, std::less<>> FiguresOfText(std::string_view text);

}  // namespace morvena::testing
