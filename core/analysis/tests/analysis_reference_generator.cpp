// Writes analysis_reference_data.inc: the reference figures of the runs of
// hostile_runs.h (analysis_reference.h) that the tests of every build hold
// the analysis to, for the builds that have no MPFR. Each is worked at 512
// bits and again at 1024, and the two must give the same doubles but for a
// rounding tie (within 1e-15 of the figure's size), so the data is the
// figures' own value and not an artefact of the reference's precision.
//
//   morvena_analysis_reference_generator FILE          writes FILE
//   morvena_analysis_reference_generator --check FILE  fails unless FILE is what it would write
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "analysis/tests/analysis_reference.h"
#include "analysis/tests/hostile_runs.h"

namespace {

using namespace morvena;
using namespace morvena::testing;

constexpr long kBits = 512;
constexpr long kCheckBits = 1024;

// The figures of `run` that the data carries, or none where the two
// precisions disagree (said on standard error).
std::optional<TReferenceFigures> CarriedFigures(const THostileRun& hostile) {
  const TRunResult run = ComputeRun(FieldsOf(hostile));
  const TReferenceFigures figures = ReferenceFiguresOf(run, kBits);
  const TReferenceFigures check = ReferenceFiguresOf(run, kCheckBits);
  const bool same = figures.size() == check.size() &&
                    std::equal(figures.begin(), figures.end(), check.begin(), [](const auto& a, const auto& b) {
                      return a.key == b.key && std::fabs(a.size - b.size) <= 1e-15 * a.size &&
                             RelativeError(a, b.value) <= 1e-15;
                    });
  if (!same) {
    std::cerr << "analysis_reference_generator: " << hostile.name << " differs between " << kBits << " and "
              << kCheckBits << " bits:\n";
    for (std::size_t i = 0; i < figures.size() && i < check.size(); ++i) {
      if (figures[i] != check[i]) std::cerr << FiguresText(hostile.name, {figures[i], check[i]});
    }
    return std::nullopt;
  }
  TReferenceFigures carried;
  for (const TReferenceFigure& figure : figures) {
    if (CarriedAsData(figure.key)) carried.push_back(figure);
  }
  return carried;
}

std::optional<std::string> DataText() {
  std::string text =
      "// The analysis of the runs of hostile_runs.h worked in MPFR at 512 bits (the\n"
      "// same doubles at 1024, but for rounding ties): \"key value size\" a line, the\n"
      "// figures CarriedAsData names (analysis_figures.h). Written by\n"
      "// analysis_reference_generator.cpp, which the test\n"
      "// analysis_reference_data_current runs to hold this file to it:\n"
      "//   build/ci/analysis/morvena_analysis_reference_generator "
      "core/analysis/tests/analysis_reference_data.inc\n"
      "inline constexpr std::string_view kAnalysisReferenceData[] = {\n";
  for (const THostileRun& run : kHostileRuns) {
    const std::optional<TReferenceFigures> figures = CarriedFigures(run);
    if (!figures) return std::nullopt;
    text += "R\"data(" + FiguresText(run.name, *figures) + ")data\",\n";
  }
  return text + "};\n";
}

std::string ContentsOf(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::cerr << "usage: morvena_analysis_reference_generator [--check] FILE\n";
    return 2;
  }
  const char* path = argv[argc - 1];
  const std::optional<std::string> text = DataText();
  if (!text) return 1;
  if (check) {
    if (ContentsOf(path) == *text) return 0;
    std::cerr << "analysis_reference_generator: " << path
              << " is not what the reference gives now; write it again with\n  "
                 "morvena_analysis_reference_generator "
              << path << "\n";
    return 1;
  }
  std::ofstream out(path, std::ios::binary);
  out << *text;
  return out ? 0 : 1;
}
