#include "text/utf8_text.h"

#include <cstddef>

namespace morvena {

TUtf8Character FirstUtf8Character(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  const TUtf8Character single{text.substr(0, 1), lead, lead < 0x80};
  std::size_t length = 0;
  char32_t codePoint = 0;
  // The second byte's range rules out overlong forms, surrogates and code
  // points above U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead < 0x80) {
    return single;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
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
    return single;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return single;
  for (std::size_t i = 1; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return single;
    codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
  }
  return {text.substr(0, length), codePoint, true};
}

bool IsControlCharacter(const TUtf8Character& character) {
  const char32_t code = character.codePoint;
  if (!character.wellFormed) return code >= 0x80 && code <= 0x9F;
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
         (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

}  // namespace morvena
