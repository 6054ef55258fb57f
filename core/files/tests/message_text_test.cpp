// Names as a message shows them: every byte a terminal would obey as a
// command is written as an escape, and text in any script is kept.

#include <gtest/gtest.h>

#include <string>

#include "files/message_text.h"

namespace morvena {
namespace {

TEST(MessageTextTest, ControlCharactersAreEscapedAndOtherTextIsKept) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plot.png", "plot.png"},
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"\x1b[31m\x7f", "\\x1b[31m\\x7f"},
      // The C1 controls in UTF-8: CSI (U+009B) starts a terminal command as ESC [ does.
      {"\xc2\x9b" "31m", "\\u009b31m"},
      {"\xc2\x80\xc2\x85\xc2\x9f", "\\u0080\\u0085\\u009f"},
      // ... and as the single bytes an 8-bit terminal obeys.
      {"a\x9b" "31m\x80\x9f", "a\\x9b31m\\x80\\x9f"},
      // Letters whose UTF-8 holds bytes 0x80 to 0x9F after their lead byte:
      // é (C3 A9), € (E2 82 AC), 𝜋 (F0 9D 9C 8B); and U+00A0, the first
      // code point after the controls.
      {"\xc3\xa9\xe2\x82\xac\xf0\x9d\x9c\x8b\xc2\xa0", "\xc3\xa9\xe2\x82\xac\xf0\x9d\x9c\x8b\xc2\xa0"},
      // Bytes of no UTF-8 sequence above the C1 range are no command.
      {"\xe9t\xe9", "\xe9t\xe9"},
      // An overlong form of U+009B is no sequence: its bytes stand alone.
      {"\xe0\x82\x9b", "\xe0\\x82\\x9b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapedForMessage(c.text), c.shown) << c.shown;
  }
}

}  // namespace
}  // namespace morvena
