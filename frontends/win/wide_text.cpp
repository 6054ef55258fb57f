/*
 * Each conversion calls the system's converter twice: once without a buffer to learn the length,
 * then into a string of exactly that length.
 */
#include "win/wide_text.h"

#include "win/windows_api.h"

namespace morvena::win {

std::wstring WideOf(std::string_view utf8) {
  // The converter treats a size of 0 as an error, so an empty text is answered before the call.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8Of(std::wstring_view wide) { return NarrowOf(wide, CP_UTF8); }

std::string NarrowOf(std::wstring_view wide, unsigned codePage) {
  if (wide.empty()) return {};
  // With an explicit size, no terminating null is needed or counted.
  const int size = static_cast<int>(wide.size());
  const int length = ::WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(codePage, 0, wide.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

}  // namespace morvena::win
