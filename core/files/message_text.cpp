#include "files/message_text.h"

#include <cstddef>

namespace morvena {
namespace {

void AppendHex(std::string& out, const char* prefix, unsigned code, int digits) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += prefix;
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(code >> shift) & 0xFu];
}

// The length of the well-formed UTF-8 sequence at the start of `text` and
// its code point, or a length of 0 when the first byte begins none
// (overlong forms, surrogates and code points above U+10FFFF included).
std::size_t Utf8Sequence(std::string_view text, unsigned& codePoint) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
  }
  return length;
}

}  // namespace

std::string EscapedForMessage(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  while (!text.empty()) {
    const char c = text.front();
    const auto code = static_cast<unsigned char>(c);
    std::size_t taken = 1;
    unsigned codePoint = 0;
    if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (code < 0x20 || code == 0x7F) {
      AppendHex(escaped, "\\x", code, 2);
    } else if (code < 0x80) {
      escaped += c;
    } else if (const std::size_t length = Utf8Sequence(text, codePoint); length > 0) {
      // U+0080 to U+009F are the C1 controls, which a UTF-8 terminal obeys
      // as it obeys ESC.
      if (codePoint <= 0x9F) {
        AppendHex(escaped, "\\u", codePoint, 4);
      } else {
        escaped.append(text.substr(0, length));
      }
      taken = length;
    } else if (code <= 0x9F) {
      // The same controls as single bytes, which an 8-bit terminal obeys.
      AppendHex(escaped, "\\x", code, 2);
    } else {
      escaped += c;
    }
    text.remove_prefix(taken);
  }
  return escaped;
}

}  // namespace morvena
