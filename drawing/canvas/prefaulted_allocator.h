#pragma once
// An allocator for large buffers that are written all over right away, such
// as a canvas's pixels: the memory comes from the system with every page
// already mapped, in one call. A buffer of half a megabyte or more is mapped
// in huge pages where the system has them, one fault for the lot; faulting
// small pages in one by one as the buffer is first filled is what creating a
// canvas in a fresh process (every morvena-cli run) spends most of its time
// on. checks/bench/canvas_bench.cpp measures both: the pixels of a 400 x 400
// canvas took 42 us against 245 us, a sixth, on a loaded virtual machine.

#include <cstddef>
#include <new>

namespace morvena {

// `bytes` of zeroed, writable memory with every page mapped; throws
// std::bad_alloc when there is none.
void* AllocatePrefaulted(std::size_t bytes);
void ReleasePrefaulted(void* memory, std::size_t bytes) noexcept;

template <typename T>
struct TPrefaultedAllocator {
  using value_type = T;

  TPrefaultedAllocator() = default;
  template <typename U>
  TPrefaultedAllocator(const TPrefaultedAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
      throw std::bad_array_new_length();
    }
    return static_cast<T*>(AllocatePrefaulted(count * sizeof(T)));
  }
  void deallocate(T* memory, std::size_t count) noexcept { ReleasePrefaulted(memory, count * sizeof(T)); }

  friend bool operator==(const TPrefaultedAllocator&, const TPrefaultedAllocator&) { return true; }
};

}  // namespace morvena
