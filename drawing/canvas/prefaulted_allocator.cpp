#include "canvas/prefaulted_allocator.h"

#include <cstdint>

#include <sys/mman.h>

namespace morvena {
namespace {

// A buffer this large (a 400 x 400 canvas is 640 kB) is mapped in whole
// huge pages where the system offers them: the first write to each fresh
// small page is what creating a canvas spends most of its time on, and in a
// virtual machine that costs several microseconds a page. One huge page
// takes a single fault. The rest of the huge page goes unused, so smaller
// buffers keep small pages.
constexpr std::size_t kHugePageBytes = std::size_t{2} * 1024 * 1024;
constexpr std::size_t kHugePagesFrom = std::size_t{512} * 1024;

// A browser's memory has no pages to speak of, and the emulation of mmap
// there gives back only whole mappings.
#if defined(MADV_HUGEPAGE) && !defined(__EMSCRIPTEN__)
constexpr bool kSystemHasHugePages = true;
#else
constexpr bool kSystemHasHugePages = false;
#endif

bool InHugePages(std::size_t bytes) { return kSystemHasHugePages && bytes >= kHugePagesFrom; }

std::size_t RoundedToHugePages(std::size_t bytes) {
  return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

void* MappedPopulated(std::size_t bytes) {
  void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (memory == MAP_FAILED) {
    throw std::bad_alloc();
  }
  return memory;
}

std::uintptr_t HugePageBoundaryFrom(std::uintptr_t address) {
  return (address + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

// `mapped` bytes starting on a huge page's boundary. The system puts a
// mapping of whole huge pages on such a boundary itself where it can; where
// it did not, one huge page more is mapped and what lies outside the
// aligned stretch is given back.
void* MappedInHugePages(std::size_t mapped) {
  void* first = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (first == MAP_FAILED) {
    throw std::bad_alloc();
  }
  std::uintptr_t start = reinterpret_cast<std::uintptr_t>(first);
  if (start != HugePageBoundaryFrom(start)) {
    ::munmap(first, mapped);
    void* raw = ::mmap(nullptr, mapped + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
      throw std::bad_alloc();
    }
    const auto rawStart = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t rawEnd = rawStart + mapped + kHugePageBytes;
    start = HugePageBoundaryFrom(rawStart);
    const std::uintptr_t end = start + mapped;
    if (start > rawStart) {
      ::munmap(raw, start - rawStart);
    }
    if (rawEnd > end) {
      ::munmap(reinterpret_cast<void*>(end), rawEnd - end);
    }
  }
  void* memory = reinterpret_cast<void*>(start);
  // Both are advice: a system without huge pages, or too old to populate on
  // request, gives the same memory in small pages faulted as it is written.
#ifdef MADV_HUGEPAGE
  ::madvise(memory, mapped, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  ::madvise(memory, mapped, MADV_POPULATE_WRITE);
#endif
  return memory;
}

}  // namespace

void* AllocatePrefaulted(std::size_t bytes) {
  if (!InHugePages(bytes)) {
    return MappedPopulated(bytes);
  }
  // Rounded up and with a huge page more to align it, the size must not
  // wrap around to a small one.
  if (bytes > static_cast<std::size_t>(-1) - 2 * kHugePageBytes) {
    throw std::bad_alloc();
  }
  return MappedInHugePages(RoundedToHugePages(bytes));
}

void ReleasePrefaulted(void* memory, std::size_t bytes) noexcept {
  ::munmap(memory, InHugePages(bytes) ? RoundedToHugePages(bytes) : bytes);
}

}  // namespace morvena
