#include "canvas/prefaulted_allocator.h"

#include <sys/mman.h>

namespace morvena {

void* AllocatePrefaulted(std::size_t bytes) {
  void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (memory == MAP_FAILED) {
    throw std::bad_alloc();
  }
  return memory;
}

void ReleasePrefaulted(void* memory, std::size_t bytes) noexcept { ::munmap(memory, bytes); }

}  // namespace morvena
