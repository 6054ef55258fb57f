// Names as a message shows them: every character a terminal would obey as a
// command, or that would reorder the line, is written as an escape, and text
// in any script is kept.

#include <gtest/gtest.h>

#include <string>

#include "text/escaped_text.h"
#include "text/utf8_text.h"

namespace morvena {
namespace {

TEST(EscapedTextTest, ControlCharactersAreEscapedAndOtherTextIsKept) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plot.png", "plot.png"},
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"\x1b[31m\x7f", "\\x1b[31m\\x7f"},
      {std::string("a\0b\x1f", 4), "a\\x00b\\x1f"},
      // The C1 controls in UTF-8: CSI (U+009B) starts a terminal command as ESC [ does.
      {"\xc2\x9b" "31m", "\\u009b31m"},
      {"\xc2\x80\xc2\x85\xc2\x9f", "\\u0080\\u0085\\u009f"},
      // ... and as the single bytes an 8-bit terminal obeys.
      {"a\x9b" "31m\x80\x9f", "a\\x9b31m\\x80\\x9f"},
      // The bidirectional controls, which would make "gpj.exe" of what the
      // line says: RLO (U+202E) and the others of the algorithm.
      {"plot\xe2\x80\xaegnp.exe", "plot\\u202egnp.exe"},
      {"\xd8\x9c\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad",
       "\\u061c\\u200e\\u200f\\u202a\\u202b\\u202c\\u202d"},
      {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", "\\u2066\\u2067\\u2068\\u2069"},
      // Their neighbours are text: U+200D (the joiner in emoji), U+202F (a
      // narrow space), U+2065 and U+206A.
      {"\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa", "\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
      // Letters whose UTF-8 holds bytes 0x80 to 0x9F after their lead byte:
      // é (C3 A9), € (E2 82 AC), 𝜋 (F0 9D 9C 8B); and U+00A0, the first
      // code point after the controls.
      {"\xc3\xa9\xe2\x82\xac\xf0\x9d\x9c\x8b\xc2\xa0", "\xc3\xa9\xe2\x82\xac\xf0\x9d\x9c\x8b\xc2\xa0"},
      // Bytes of no UTF-8 sequence above the C1 range are no command.
      {"\xe9t\xe9", "\xe9t\xe9"},
      // An overlong form of U+009B is no sequence: its bytes stand alone.
      {"\xe0\x82\x9b", "\xe0\\x82\\x9b"},
      // Nor is an overlong form of RLO, nor a sequence cut short.
      {"\xf0\x82\x80\xae", "\xf0\\x82\\x80\xae"},
      {"\xe2\x80", "\xe2\\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapedForMessage(c.text), c.shown) << c.shown;
  }
}

// The walk keeps every byte: the pieces put together are the text again,
// and a piece is one well-formed sequence or one byte.
TEST(Utf8TextTest, TheWalkCoversEveryByteOnce) {
  const std::string text = "a\xc3\xa9\xe2\x82\xac\xf0\x9d\x9c\x8b\xc3z\x80\xed\xa0\x80\xf4\x90\x80\x80";
  std::string joined;
  std::vector<char32_t> codes;
  ForEachUtf8Character(text, [&](const TUtf8Character& character) {
    joined += character.bytes;
    codes.push_back(character.wellFormed ? character.codePoint : 0xFFFFFFFFu);
  });
  EXPECT_EQ(joined, text);
  const std::vector<char32_t> expected = {'a',         0xE9,        0x20AC,      0x1D70B,     0xFFFFFFFFu, 'z',
                                          0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                          0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  EXPECT_EQ(codes, expected);
}

}  // namespace
}  // namespace morvena
