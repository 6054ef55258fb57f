#pragma once
// Names from outside the program (file names, environment variables, option
// values) as they go into a message of one line.

#include <string>
#include <string_view>

namespace morvena {

// `text` with each control character written as an escape ("\n", "\t",
// "\r", "\x1b", "\x7f"), so that a message stays one line and no byte of a
// name reaches the terminal as a command: the C1 controls too, as UTF-8
// ("\u009b") or as single bytes 0x80 to 0x9F that begin no UTF-8 sequence
// ("\x9b"). Other bytes are kept as they are.
std::string EscapedForMessage(std::string_view text);

}  // namespace morvena
