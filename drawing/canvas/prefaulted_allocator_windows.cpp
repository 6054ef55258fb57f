// The prefaulted allocator on Windows: VirtualAlloc gives zeroed, committed
// memory in one call, whose pages are touched once to have them all mapped
// before the canvas is drawn on (Windows offers no populate flag; large
// pages need a privilege an ordinary user lacks).
#include "canvas/prefaulted_allocator.h"

#include <windows.h>

namespace morvena {

void* AllocatePrefaulted(std::size_t bytes) {
  void* memory = ::VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (memory == nullptr) {
    throw std::bad_alloc();
  }
  SYSTEM_INFO system;
  ::GetSystemInfo(&system);
  auto* page = static_cast<volatile char*>(memory);
  for (std::size_t offset = 0; offset < bytes; offset += system.dwPageSize) page[offset] = 0;
  return memory;
}

void ReleasePrefaulted(void* memory, std::size_t) noexcept { ::VirtualFree(memory, 0, MEM_RELEASE); }

}  // namespace morvena
