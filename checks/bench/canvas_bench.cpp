// What a new canvas costs in a process that has only just started, as every
// morvena-cli run is: its pixels from the prefaulted allocator
// (canvas/prefaulted_allocator.h), against memory the system maps page by
// page as the pixels are first written, which is what the default allocator
// hands a fresh process for a buffer this large. Each iteration maps and
// unmaps its own memory, so no page is reused from an earlier one.

#include <benchmark/benchmark.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#include "canvas/image_canvas.h"
#include "canvas/prefaulted_allocator.h"

namespace morvena {
namespace {

constexpr int kSide = 400;
constexpr std::size_t kPixels = static_cast<std::size_t>(kSide) * kSide;
constexpr std::size_t kBytes = kPixels * sizeof(std::uint32_t);
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

void Whiten(void* memory) {
  auto* pixels = static_cast<std::uint32_t*>(memory);
  std::fill(pixels, pixels + kPixels, kWhite);
  benchmark::DoNotOptimize(pixels);
  benchmark::ClobberMemory();
}

// A whole canvas, as morvena-cli --png makes one.
void BM_NewCanvas(benchmark::State& state) {
  for (auto _ : state) {
    TImageCanvas canvas(kSide, kSide);
    benchmark::DoNotOptimize(canvas.Bits());
  }
}
BENCHMARK(BM_NewCanvas);

void BM_NewPixelsPrefaulted(benchmark::State& state) {
  for (auto _ : state) {
    void* memory = AllocatePrefaulted(kBytes);
    Whiten(memory);
    ReleasePrefaulted(memory, kBytes);
  }
}
BENCHMARK(BM_NewPixelsPrefaulted);

void BM_NewPixelsFaultedOnWrite(benchmark::State& state) {
  for (auto _ : state) {
    void* memory = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    Whiten(memory);
    ::munmap(memory, kBytes);
  }
}
BENCHMARK(BM_NewPixelsFaultedOnWrite);

}  // namespace
}  // namespace morvena
