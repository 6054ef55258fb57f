#pragma once
// Names from outside the program (file names, environment variables, option
// values, typed fields) as they go into a message of one line.

#include <string>
#include <string_view>

namespace morvena {

// `text` with each control character (IsControlCharacter, text/utf8_text.h)
// written as an escape, so that a message stays one line, reads in the
// order it was written, and no byte of a name reaches the terminal as a
// command: "\n", "\t", "\r", "\x1b" and "\x7f" for the ASCII ones, "\u009b"
// and "\u202e" for those written in UTF-8, "\x9b" for a single byte 0x80 to
// 0x9F that begins no UTF-8 sequence. Other bytes are kept as they are.
std::string EscapedForMessage(std::string_view text);

}  // namespace morvena
