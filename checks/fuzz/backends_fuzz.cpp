// Fuzz target: the native, the software and the library backend of the
// extended arithmetic give the same bits and the same faults, on one
// operation or on a whole run.
//
// The input's first byte chooses. Even: one operation, the next byte naming
// it, then two operands of 11 bytes each: a flags byte (bit 0 the sign, bits
// 1-2 an infinity or a NaN), the significand (8 bytes) and the exponent (2
// bytes, signed), in the machine's byte order. The conversions take the
// first operand's significand bytes as a double or a 32-bit integer. Odd: a
// whole run of the nine field texts that follow, separated by '\n', in the
// order k, m1, m2, l, x1, v1, x2, v2, t.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "differential/operation_outcome.h"
#include "differential/whole_run_record.h"
#include "fuzz/field_split.h"
#include "fuzz/finding.h"

namespace morvena::fuzz {
namespace {

using differential::TOperand;
using differential::TOperation;

constexpr std::size_t kOperandBytes = 11;

TOperand ReadOperand(const std::uint8_t* bytes) {
  TOperand operand;
  operand.negative = (bytes[0] & 1) != 0;
  switch ((bytes[0] >> 1) & 3) {
    case 1:
      operand.special = TOperand::TSpecial::Infinity;
      break;
    case 2:
      operand.special = TOperand::TSpecial::NaN;
      break;
    default:
      break;
  }
  std::memcpy(&operand.significand, bytes + 1, sizeof operand.significand);
  std::int16_t exponent = 0;
  std::memcpy(&exponent, bytes + 1 + sizeof operand.significand, sizeof exponent);
  operand.exponent = exponent;
  return operand;
}

void CheckOperation(const std::uint8_t* data, std::size_t size) {
  if (size < 2 + 2 * kOperandBytes) return;
  const auto operation = static_cast<TOperation>(data[1] % static_cast<int>(TOperation::Count));
  const TOperand a = ReadOperand(data + 2);
  const TOperand b = ReadOperand(data + 2 + kOperandBytes);
  if (const std::optional<std::string> difference = differential::Difference(operation, a, b)) {
    ReportFinding("the backends differ: " + *difference);
  }
}

void CheckWholeRun(const std::uint8_t* data, std::size_t size) {
  const std::array<std::string, 9> texts =
      SplitFields(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  const morvena_differential::TWholeRunRecord native = morvena::RecordWholeRun(texts);
  const morvena_differential::TWholeRunRecord soft = morvena_soft::RecordWholeRun(texts);
  const morvena_differential::TWholeRunRecord library = morvena_mpfr::RecordWholeRun(texts);
  if (native == soft && native == library) return;
  std::string fields;
  for (const std::string& text : texts) fields += Quoted(text) + " ";
  const morvena_differential::TWholeRunRecord& other = native != soft ? soft : library;
  ReportFinding("the backends differ on the run of " + fields + "between native and " +
                (native != soft ? "soft" : "library") + " in " +
                morvena_differential::FirstDifferingPart(native, other) + " (native fault " + Quoted(native.fault) +
                ", soft fault " + Quoted(soft.fault) + ", library fault " + Quoted(library.fault) + ")");
}

}  // namespace
}  // namespace morvena::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0) {
    morvena::fuzz::CheckOperation(data, size);
  } else {
    morvena::fuzz::CheckWholeRun(data, size);
  }
  return 0;
}
