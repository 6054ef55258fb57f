#include "text/escaped_text.h"

#include "text/utf8_text.h"

namespace morvena {
namespace {

void AppendHex(std::string& out, const char* prefix, char32_t code, int digits) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += prefix;
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(code >> shift) & 0xFu];
}

}  // namespace

std::string EscapedForMessage(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  ForEachUtf8Character(text, [&escaped](const TUtf8Character& character) {
    if (!IsControlCharacter(character)) {
      escaped += character.bytes;
    } else if (character.codePoint == '\n') {
      escaped += "\\n";
    } else if (character.codePoint == '\t') {
      escaped += "\\t";
    } else if (character.codePoint == '\r') {
      escaped += "\\r";
    } else if (character.bytes.size() == 1) {
      AppendHex(escaped, "\\x", character.codePoint, 2);
    } else {
      AppendHex(escaped, "\\u", character.codePoint, 4);
    }
  });
  return escaped;
}

}  // namespace morvena
