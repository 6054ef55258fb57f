#pragma once
// How both programs name their release: the window answers --version in the
// command line's very words, so scripts may ask either.

#include <string_view>

namespace morvena::output {

inline constexpr std::string_view kCliProgramName = "morvena-cli";

// The release, e.g. "0.1.0".
std::string_view VersionText();

}  // namespace morvena::output
