#include "app/tests/window_test_main.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace morvena::testing {
namespace {

std::map<std::string, TWindowTestRun>& Registry() {
  static std::map<std::string, TWindowTestRun> registry;
  return registry;
}

}  // namespace

bool RegisterWindowTest(const char* name, TWindowTestRun run) {
  return Registry().emplace(name, run).second;
}

}  // namespace morvena::testing

// usage: morvena_window_tests NAME [Qt Test options]
int main(int argc, char* argv[]) {
  const auto& registry = morvena::testing::Registry();
  const auto found = argc >= 2 ? registry.find(argv[1]) : registry.end();
  if (found == registry.end()) {
    std::fprintf(stderr, "usage: %s NAME [Qt Test options]; NAME is one of:", argc > 0 ? argv[0] : "morvena_window_tests");
    for (const auto& [name, run] : registry) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  // The class sees the program's name and the options after NAME.
  std::vector<char*> arguments{argv[0]};
  arguments.insert(arguments.end(), argv + 2, argv + argc);
  arguments.push_back(nullptr);
  return found->second(static_cast<int>(arguments.size() - 1), arguments.data());
}
