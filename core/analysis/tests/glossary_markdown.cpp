// The analysis's glossary as the rows of a Markdown table, "| term | unit |
// meaning |", a "|" inside a cell escaped: what docs/analysis.md must hold
// (tests/glossary_in_docs.sh).

#include <iostream>
#include <string>

#include "analysis/summary.h"

namespace {

std::string Cell(const std::string& text) {
  std::string cell;
  for (const char c : text) {
    if (c == '|') cell += '\\';
    cell += c;
  }
  return cell;
}

}  // namespace

int main() {
  for (const morvena::TGlossaryEntry& entry : morvena::AnalysisGlossary()) {
    std::cout << "| " << Cell(entry.term) << " | " << Cell(entry.unit) << " | " << Cell(entry.meaning) << " |\n";
  }
  return std::cout ? 0 : 1;
}
