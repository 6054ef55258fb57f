#pragma once
// Texts between the program's UTF-8 and the Windows API's UTF-16.

#include <string>
#include <string_view>

namespace morvena::win {

std::wstring WideOf(std::string_view utf8);
std::string Utf8Of(std::wstring_view wide);

}  // namespace morvena::win
