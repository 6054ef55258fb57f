#include "cli/batch.h"

#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "analysis/run_analysis.h"
#include "run/whole_number.h"
#include "model/fault.h"
#include "output/analysis_output.h"
#include "output/run_output.h"
#include "run/run_pipeline.h"

namespace morvena::cli {
namespace {

// What an editor may put before the first line of a text in UTF-8.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
      const char* why = IsWholeNumberOutOfRange(words[i]) ? "' is out of range for " : "' is not a whole number for ";
      return "'" + std::string(words[i]) + why + std::string(FieldName(static_cast<TField>(i)));
    }
    fields[i] = std::string(words[i]);
  }
  return {};
}

// One line of input without its line break; at most kMaxBatchLineBytes of it
// are kept, the rest is read past. False at the end of the input.
struct TInputLine {
  std::string text;
  bool tooLong = false;
};

bool NextLine(std::streambuf& in, TInputLine& line) {
  line.text.clear();
  line.tooLong = false;
  using traits = std::streambuf::traits_type;
  traits::int_type c = in.sbumpc();
  if (traits::eq_int_type(c, traits::eof())) return false;
  for (; !traits::eq_int_type(c, traits::eof()); c = in.sbumpc()) {
    const char ch = traits::to_char_type(c);
    if (ch == '\n') break;
    if (line.text.size() < kMaxBatchLineBytes) {
      line.text += ch;
    } else {
      line.tooLong = true;
    }
  }
  return true;
}

void WriteError(std::ostream& out, long lineNumber, std::string_view problem) {
  out << output::JsonError(ReportedMessage("line " + std::to_string(lineNumber) + ": " + std::string(problem))) << '\n';
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, bool withAnalysis) {
  long malformed = 0;
  TInputLine line;
  TFieldTexts fields;
  for (long lineNumber = 1; out && NextLine(*in.rdbuf(), line); ++lineNumber) {
    if (lineNumber == 1 && line.text.starts_with(kByteOrderMark)) line.text.erase(0, kByteOrderMark.size());
    if (line.tooLong) {
      WriteError(out, lineNumber, "longer than " + std::to_string(kMaxBatchLineBytes) + " bytes");
      ++malformed;
    } else if (WordsOf(line.text).empty()) {
      continue;
    } else if (const std::string problem = ReadLine(line.text, fields); !problem.empty()) {
      WriteError(out, lineNumber, problem);
      ++malformed;
    } else {
      try {
        const TRunResult run = ComputeRun(fields);
        out << (withAnalysis ? output::JsonWithAnalysis(run.params, run.simulation, AnalyseRun(run.params, run.simulation))
                             : output::JsonOf(run.params, run.simulation))
            << '\n';
      } catch (const TFloatingPointFault& fault) {
        WriteError(out, lineNumber, fault.what());
      }
    }
    out.flush();
  }
  if (malformed == 0) return kExitSuccess;
  err << kProgramName << ": " << malformed << (malformed == 1 ? " line of the batch is" : " lines of the batch are")
      << " malformed (their error objects say why)\n";
  return kExitUsage;
}

}  // namespace morvena::cli
