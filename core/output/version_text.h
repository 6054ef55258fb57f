#pragma once
// How both programs name their release: each answers --version with its own
// name and the one version they share, so scripts may ask either.

#include <string_view>

namespace morvena::output {

inline constexpr std::string_view kCliProgramName = "morvena-cli";
inline constexpr std::string_view kWindowProgramName = "morvena";

// The release, e.g. "0.1.0".
std::string_view VersionText();

}  // namespace morvena::output
