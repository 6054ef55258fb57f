// Fuzz target: the whole-number reader never crashes, gives the number or the
// default, and agrees with a second reading that follows the rules one step
// at a time and checks the range on the digit strings, with no arithmetic
// that could overflow.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/finding.h"
#include "run/whole_number.h"

namespace morvena::fuzz {
namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int HexValue(char c) {
  if (IsDecimalDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

bool AllOf(std::string_view text, bool (*isDigit)(char)) {
  for (const char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

// Whether the decimal digit string `digits` (no leading zeros) names a number
// no greater than the one `limit` names: compared by length, then digit by
// digit.
bool AtMost(std::string_view digits, std::string_view limit) {
  if (digits.size() != limit.size()) return digits.size() < limit.size();
  return digits <= limit;
}

std::optional<std::int32_t> ReadHexPattern(std::string_view body, bool negative) {
  if (body.empty() || !AllOf(body, IsHexDigit)) return std::nullopt;
  const std::string_view significant = WithoutLeadingZeros(body);
  if (significant.size() > 8) return std::nullopt;  // more than 32 bits
  __extension__ unsigned __int128 pattern = 0;
  for (const char c : significant) pattern = pattern * 16 + static_cast<unsigned>(HexValue(c));
  constexpr std::uint64_t kTwoTo32 = 0x1'0000'0000;
  if (negative) pattern = (kTwoTo32 - pattern) % kTwoTo32;
  // The 32 bits read as two's complement.
  __extension__ const auto value = static_cast<__int128>(pattern);
  return static_cast<std::int32_t>(value >= 0x8000'0000 ? value - kTwoTo32 : value);
}

std::optional<std::int32_t> ReadDecimal(std::string_view body, bool negative) {
  if (body.empty() || !AllOf(body, IsDecimalDigit)) return std::nullopt;
  const std::string_view significant = WithoutLeadingZeros(body);
  if (!AtMost(significant, negative ? "2147483648" : "2147483647")) return std::nullopt;
  __extension__ __int128 magnitude = 0;
  for (const char c : significant) magnitude = magnitude * 10 + (c - '0');
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// The rules of the reader's header, followed literally.
std::optional<std::int32_t> SlowReading(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  const std::string_view rest = text.substr(at);
  if (rest.starts_with("0x") || rest.starts_with("0X")) return ReadHexPattern(rest.substr(2), negative);
  if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X")) {
    return ReadHexPattern(rest.substr(1), negative);
  }
  return ReadDecimal(rest, negative);
}

std::string Describe(std::optional<std::int32_t> value) {
  return value ? std::to_string(*value) : std::string("nothing");
}

// Defaults that are easy to tell from a number read: the extremes, zero, and
// values a text could also hold.
constexpr std::array<std::int32_t, 5> kDefaults = {0, -1, 42, INT32_MIN, INT32_MAX};

}  // namespace
}  // namespace morvena::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvena::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = SlowReading(text);

  const std::optional<std::int32_t> parsed = morvena::ParseWholeNumber(text);
  if (parsed != expected) {
    ReportFinding("ParseWholeNumber(" + Quoted(text) + ") gave " + Describe(parsed) + ", expected " +
                  Describe(expected));
  }
  for (const std::int32_t defaultValue : kDefaults) {
    const std::int32_t read = morvena::ReadWholeNumber(text, defaultValue);
    if (read != expected.value_or(defaultValue)) {
      ReportFinding("ReadWholeNumber(" + Quoted(text) + ", " + std::to_string(defaultValue) + ") gave " +
                    std::to_string(read) + ", expected " + std::to_string(expected.value_or(defaultValue)));
    }
  }
  return 0;
}
