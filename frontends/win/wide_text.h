#pragma once
// Texts between the program's UTF-8 and the Windows API's UTF-16.

#include <string>
#include <string_view>

namespace morvena::win {

std::wstring WideOf(std::string_view utf8);
std::string Utf8Of(std::wstring_view wide);
// In a code page of the system's: CP_ACP is what the API's "A" functions
// read.
std::string NarrowOf(std::wstring_view wide, unsigned codePage);

}  // namespace morvena::win
