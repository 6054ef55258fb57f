#include "files/message_text.h"

#include <cstdio>

namespace morvena {

std::string EscapedForMessage(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (code < 0x20 || code == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(code));
      escaped += hex;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace morvena
