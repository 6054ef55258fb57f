#pragma once
// How a fuzz target reports a broken property: one line on stderr that says
// what went wrong, then a trap, so libFuzzer saves the input that caused it.

#include <cstdio>
#include <string>
#include <string_view>

namespace morvena::fuzz {

[[noreturn]] inline void ReportFinding(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::fflush(stderr);
  __builtin_trap();
}

// The input as readable text for a finding's message: printable ASCII as it
// is, every other byte as \xNN.
inline std::string Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && c != '"' && c != '\\') {
      quoted += c;
    } else {
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 15];
    }
  }
  return quoted + "\"";
}

}  // namespace morvena::fuzz
