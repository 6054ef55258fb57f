#include "run/whole_number.h"

namespace morvena {
namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One hexadecimal digit or more and nothing else, within 32 bits.
std::optional<std::uint32_t> ParseHexDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// One decimal digit or more and nothing else; the magnitude, as long as it
// stays within `limit`.
std::optional<std::uint64_t> ParseDecimalDigits(std::string_view digits, std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > limit) return std::nullopt;
  }
  return value;
}

// The digits after a hexadecimal prefix, or nothing when there is no prefix.
std::optional<std::string_view> HexDigitsAfterPrefix(std::string_view rest) {
  for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (rest.starts_with(prefix)) return rest.substr(prefix.size());
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
  std::string_view rest = text;
  while (rest.starts_with(' ')) rest.remove_prefix(1);

  bool negative = false;
  if (rest.starts_with('+') || rest.starts_with('-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }

  if (const std::optional<std::string_view> hexDigits = HexDigitsAfterPrefix(rest)) {
    const std::optional<std::uint32_t> bits = ParseHexDigits(*hexDigits);
    if (!bits) return std::nullopt;
    const std::uint32_t pattern = negative ? 0u - *bits : *bits;
    return static_cast<std::int32_t>(pattern);
  }

  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  const std::optional<std::uint64_t> magnitude = ParseDecimalDigits(rest, limit);
  if (!magnitude) return std::nullopt;
  const auto signedMagnitude = static_cast<std::int64_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
}

bool IsWholeNumberOutOfRange(std::string_view text) {
  if (ParseWholeNumber(text)) return false;
  std::string_view rest = text;
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  if (rest.starts_with('+') || rest.starts_with('-')) rest.remove_prefix(1);
  const std::optional<std::string_view> hexDigits = HexDigitsAfterPrefix(rest);
  const std::string_view digits = hexDigits ? *hexDigits : rest;
  if (digits.empty()) return false;
  for (const char c : digits) {
    if (hexDigits ? HexDigitValue(c) < 0 : (c < '0' || c > '9')) return false;
  }
  return true;
}

std::int32_t ReadWholeNumber(std::string_view text, std::int32_t defaultValue) {
  return ParseWholeNumber(text).value_or(defaultValue);
}

}  // namespace morvena
