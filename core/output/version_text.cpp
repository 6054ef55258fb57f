#include "output/version_text.h"

namespace morvena::output {

std::string_view VersionText() { return MORVENA_VERSION; }

}  // namespace morvena::output
