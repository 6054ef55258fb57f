#include "cli/batch.h"

#include <string>
#include <string_view>
#include <vector>

#include "analysis/run_analysis.h"
#include "cli/analysis_output.h"
#include "cli/run_output.h"
#include "input/whole_number.h"
#include "model/fault.h"
#include "run/run_pipeline.h"

namespace morvena::cli {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string_view> WordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The fields of one line, or what is wrong with it.
std::string ReadLine(std::string_view line, TFieldTexts& fields) {
  const std::vector<std::string_view> words = WordsOf(line);
  if (words.size() != kFieldCount) {
    return "expected " + std::to_string(kFieldCount) + " whole numbers, found " + std::to_string(words.size());
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!ParseWholeNumber(words[i])) {
      return "'" + std::string(words[i]) + "' is not a whole number for " +
             std::string(FieldName(static_cast<TField>(i)));
    }
    fields[i] = std::string(words[i]);
  }
  return {};
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out, bool withAnalysis) {
  int status = 0;
  std::string line;
  TFieldTexts fields;
  for (long lineNumber = 1; std::getline(in, line); ++lineNumber) {
    if (WordsOf(line).empty()) continue;
    if (const std::string problem = ReadLine(line, fields); !problem.empty()) {
      out << JsonError("line " + std::to_string(lineNumber) + ": " + problem) << '\n';
      status = 2;
      continue;
    }
    try {
      const TRunResult run = ComputeRun(fields);
      const std::string json = JsonOf(run.params, run.simulation);
      out << (withAnalysis ? JsonWithAnalysis(json, AnalyseRun(run.params, run.simulation)) : json) << '\n';
    } catch (const TFloatingPointFault& fault) {
      out << JsonError(fault.what()) << '\n';
    }
  }
  return status;
}

}  // namespace morvena::cli
