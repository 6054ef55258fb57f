#pragma once
// A file's name as the programs hold it (a std::string from the command
// line) and as a path. On Windows the command line is read in wide
// characters and held in UTF-8, so that a name outside the ANSI code page
// (Greek, Chinese) survives; a path made from a plain string there would be
// read in that code page instead. Elsewhere a name is the system's own bytes.

#include <filesystem>
#include <string>
#include <string_view>

namespace morvena {

inline std::filesystem::path PathOfName(std::string_view name) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(name.data()), name.size()));
#else
  return std::filesystem::path(name);
#endif
}

inline std::string NameOfPath(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
#else
  return path.string();
#endif
}

}  // namespace morvena
