#pragma once
// The figures of a run's analysis in words a student can read: each a plain
// name with its symbol after it ("Mode 1 period T1"), its value with its unit
// ("1.987 s") and one line of what it means, and plain sentences for the cases
// a student should not have to decode from the figures. The same text in the
// analysis window's table, the page's, and morvena-cli --report; the glossary
// that Help and docs/analysis.md show is made of the same meanings.
//
// One notation for large and small numbers everywhere, the one the plots'
// axes use: four significant digits, and where they need it a power of ten,
// "1.95 × 10^15". One unit a quantity: displacements and deviations in cm,
// time steps in ms (as the field t), periods in s, energies in J.

#include <string>
#include <vector>

#include "analysis/run_analysis.h"
#include "model/run_params.h"

namespace morvena {

struct TFigure {
  std::string name;     // "Beat period Tb"
  std::string value;    // "2.714 s", or "none" where the figure does not exist
  std::string meaning;  // one line: what the figure means

  friend bool operator==(const TFigure&, const TFigure&) = default;
};

struct TAnalysisSummary {
  std::vector<TFigure> figures;
  std::vector<std::string> remarks;  // whole sentences, each with its full stop

  friend bool operator==(const TAnalysisSummary&, const TAnalysisSummary&) = default;
};

TAnalysisSummary SummaryOf(const TRunParams& params, const TRunAnalysis& analysis);

// The summary as lines of text: "name: value" for each figure, then the
// remarks, each line ending in "\n". The report's format keeps the meanings
// out (they are the glossary's, one a kind of figure).
std::string ReportText(const TAnalysisSummary& summary);

// A number as the figures write it: four significant digits, a power of ten
// as "1.95 × 10^15" where one is needed, never e-notation.
std::string FigureNumber(double value);

// One term of the glossary: a kind of figure (or a word the figures use)
// with its symbol, the unit it is given in (empty where it has none), and
// what it means: the line each figure of that kind carries.
struct TGlossaryEntry {
  std::string term;     // "Period T"
  std::string unit;     // "s"
  std::string meaning;

  friend bool operator==(const TGlossaryEntry&, const TGlossaryEntry&) = default;
};

// Every term, in the order the table shows its figures, then the words the
// figures lean on.
const std::vector<TGlossaryEntry>& AnalysisGlossary();

}  // namespace morvena
