#include "files/temporary_name.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <random>

namespace morvena {

std::string TemporaryFileName(std::uint64_t processId) {
  static std::atomic<unsigned> counter{0};
  static const std::uint32_t salt = [] {
    try {
      std::random_device device;
      return static_cast<std::uint32_t>(device());
    } catch (...) {
      // No source of entropy: the clock still tells two runs apart.
      return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
  }();
  char random[16];
  const auto end = std::to_chars(random, random + sizeof random, salt, 36).ptr;
  return ".morvena-" + std::to_string(processId) + "-" + std::string(random, end) + "-" +
         std::to_string(counter.fetch_add(1));
}

}  // namespace morvena
