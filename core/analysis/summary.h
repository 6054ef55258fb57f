#pragma once
// The figures of a run's analysis as short texts with their units, and plain
// sentences for the cases a student should not have to decode from the
// figures: the text of morvena-cli --report and of the analysis window's
// table, written once for both.

#include <string>
#include <vector>

#include "analysis/run_analysis.h"
#include "model/run_params.h"

namespace morvena {

struct TFigure {
  std::string name;   // "beat period"
  std::string value;  // "2.714 s", or "none" where the figure does not exist

  friend bool operator==(const TFigure&, const TFigure&) = default;
};

struct TAnalysisSummary {
  std::vector<TFigure> figures;
  std::vector<std::string> remarks;  // whole sentences, without a final full stop

  friend bool operator==(const TAnalysisSummary&, const TAnalysisSummary&) = default;
};

TAnalysisSummary SummaryOf(const TRunParams& params, const TRunAnalysis& analysis);

// The summary as lines of text: "name: value" for each figure, then the
// remarks, each line ending in "\n".
std::string ReportText(const TAnalysisSummary& summary);

}  // namespace morvena
