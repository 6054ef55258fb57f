#pragma once
// A text as UTF-8, one character at a time, and which characters are
// controls: the one walk that every escaper of the programs stands on (the
// names in messages, the notes on typed fields, JSON strings).

#include <string_view>

namespace morvena {

// One step of the walk: a well-formed UTF-8 sequence and its code point, or
// a single byte that begins none (a stray continuation byte, a lead byte
// without its continuation, an overlong form, a surrogate, a code point
// above U+10FFFF), whose code point is then the byte itself.
struct TUtf8Character {
  std::string_view bytes;
  char32_t codePoint = 0;
  bool wellFormed = true;
};

// The character at the start of `text`, which must not be empty.
TUtf8Character FirstUtf8Character(std::string_view text);

// Calls `visit` with each character of `text` in order.
template <typename TVisit>
void ForEachUtf8Character(std::string_view text, TVisit visit) {
  while (!text.empty()) {
    const TUtf8Character character = FirstUtf8Character(text);
    visit(character);
    text.remove_prefix(character.bytes.size());
  }
}

// True for a character that a terminal or a text viewer obeys instead of
// showing: the C0 controls and DEL; the C1 controls U+0080 to U+009F, and
// the single bytes 0x80 to 0x9F that begin no UTF-8 sequence, which an
// 8-bit terminal obeys as the same controls; and the controls of the
// bidirectional algorithm (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069), which reorder what follows them on the line, so a name
// holding U+202E could make a message read backwards.
bool IsControlCharacter(const TUtf8Character& character);

}  // namespace morvena
