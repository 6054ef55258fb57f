#pragma once
// Everything a whole run shows the user, as bits and texts that two builds of
// the program can compare: the run as the window runs it (the nine texts
// read, the model, the picture on a 400 x 400 surface), plus the label text
// of every sample.
//
// The function exists three times in a test program: in namespace morvena
// with the native arithmetic, and in namespaces morvena_soft and morvena_mpfr,
// where the whole program is compiled again with the software and the library
// backend (see CMakeLists.txt). The record itself lives outside all three so
// that they can be compared.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace morvena_differential {

struct TWholeRunRecord {
  // The message of the fault (or other error) the run ended with; empty when
  // it completed.
  std::string fault;
  // The bits of the run parameters (k, then the eight doubles), then of T,
  // the four coefficients, x1 and x2, as far as the run got.
  std::vector<std::uint64_t> numbers;
  // The T text and the label of each sample of x1 and x2.
  std::vector<std::string> texts;
  // The picture, row after row.
  std::vector<std::uint32_t> pixels;

  friend bool operator==(const TWholeRunRecord&, const TWholeRunRecord&) = default;
};

// The first part in which two records differ, for the report of a mismatch.
inline const char* FirstDifferingPart(const TWholeRunRecord& a, const TWholeRunRecord& b) {
  if (a.fault != b.fault) return "the fault";
  if (a.numbers != b.numbers) return "the numbers";
  if (a.texts != b.texts) return "the texts";
  return "the picture";
}

}  // namespace morvena_differential

namespace morvena {
morvena_differential::TWholeRunRecord RecordWholeRun(const std::array<std::string, 9>& fieldTexts);
}  // namespace morvena

namespace morvena_soft {
morvena_differential::TWholeRunRecord RecordWholeRun(const std::array<std::string, 9>& fieldTexts);
}  // namespace morvena_soft

namespace morvena_mpfr {
morvena_differential::TWholeRunRecord RecordWholeRun(const std::array<std::string, 9>& fieldTexts);
}  // namespace morvena_mpfr
