#pragma once
// A fuzz input read as the nine field texts of a run: one text a line, the
// last field taking whatever follows the eighth line break.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace morvena::fuzz {

inline std::array<std::string, 9> SplitFields(std::string_view input) {
  std::array<std::string, 9> texts;
  for (std::size_t field = 0; field + 1 < texts.size(); ++field) {
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos) {
      texts[field] = std::string(input);
      return texts;
    }
    texts[field] = std::string(input.substr(0, end));
    input.remove_prefix(end + 1);
  }
  texts.back() = std::string(input);
  return texts;
}

}  // namespace morvena::fuzz
