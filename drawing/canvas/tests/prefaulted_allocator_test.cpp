#include "canvas/prefaulted_allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace morvena {
namespace {

// Small buffers, the sizes either side of where huge pages begin, a canvas
// of 400 x 400 and a buffer just over one huge page: each comes zeroed and
// writable from its first byte to its last, and goes back to the system.
TEST(PrefaultedAllocator, GivesZeroedWritableMemoryOfEverySize) {
  constexpr std::size_t kKiB = 1024;
  for (const std::size_t bytes : {std::size_t{1}, 4095 * std::size_t{1}, 512 * kKiB - 1, 512 * kKiB,
                                   std::size_t{640000}, 2048 * kKiB, 2048 * kKiB + 1, 5000 * kKiB}) {
    SCOPED_TRACE(bytes);
    auto* memory = static_cast<std::uint8_t*>(AllocatePrefaulted(bytes));
    ASSERT_NE(memory, nullptr);
    EXPECT_TRUE(std::all_of(memory, memory + bytes, [](std::uint8_t byte) { return byte == 0; }));
    std::fill(memory, memory + bytes, std::uint8_t{0xA5});
    EXPECT_EQ(memory[bytes - 1], 0xA5);
    ReleasePrefaulted(memory, bytes);
  }
}

// A size no machine can map is an allocation failure, not a crash.
TEST(PrefaultedAllocator, ThrowsBadAllocWhenTheSystemHasNoMemory) {
  EXPECT_THROW(AllocatePrefaulted(static_cast<std::size_t>(-1) - 4096), std::bad_alloc);
  EXPECT_THROW(TPrefaultedAllocator<std::uint32_t>().allocate(static_cast<std::size_t>(-1) / 2),
               std::bad_array_new_length);
}

}  // namespace
}  // namespace morvena
