#pragma once
// The lines of an N x 9 numpy array of whole numbers, read where they are:
// any integer type in the machine's byte order, any strides, no copy (a
// sweep of 10^6 runs is 72 MB of int64 already).

#include <pybind11/numpy.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "run/run_params_reader.h"

namespace morvena::python {

class TIntegerLines {
 public:
  // `array` is 2-D with 9 columns and holds integers ('i' or 'u') in this
  // machine's byte order: the caller has checked.
  explicit TIntegerLines(const pybind11::array& array)
      : array_(array),
        signed_(array.dtype().kind() == 'i'),
        size_(static_cast<std::size_t>(array.itemsize())),
        data_(static_cast<const char*>(array.data())),
        rowStride_(array.strides(0)),
        columnStride_(array.strides(1)),
        count_(static_cast<std::size_t>(array.shape(0))) {}

  std::size_t Count() const { return count_; }

  // Where the first number outside the 32-bit signed range is: its line and
  // its field.
  std::optional<std::pair<std::size_t, std::size_t>> FirstOutOfRange() const {
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
    for (std::size_t line = 0; line < count_; ++line) {
      for (std::size_t field = 0; field < kFieldCount; ++field) {
        const bool fits = signed_ ? SignedAt(line, field) >= kLowest && SignedAt(line, field) <= kHighest
                                  : UnsignedAt(line, field) <= static_cast<std::uint64_t>(kHighest);
        if (!fits) return std::pair{line, field};
      }
    }
    return std::nullopt;
  }

  // Line `index`, each number taken as 32 bits (FirstOutOfRange says where
  // that is not exact). Reads only, from any thread.
  TFieldNumbers Line(std::size_t index) const {
    TFieldNumbers numbers{};
    for (std::size_t field = 0; field < kFieldCount; ++field) {
      numbers[field] = signed_ ? static_cast<std::int32_t>(SignedAt(index, field))
                               : static_cast<std::int32_t>(UnsignedAt(index, field));
    }
    return numbers;
  }

 private:
  const char* Where(std::size_t line, std::size_t field) const {
    return data_ + (static_cast<pybind11::ssize_t>(line) * rowStride_) +
           (static_cast<pybind11::ssize_t>(field) * columnStride_);
  }

  template <typename T>
  static T Read(const char* where) {
    T value;
    std::memcpy(&value, where, sizeof value);  // numpy does not promise alignment
    return value;
  }

  // The number at (line, field) in the array's own integer type, widened.
  template <typename T8, typename T16, typename T32, typename T64>
  T64 NumberAt(std::size_t line, std::size_t field) const {
    const char* where = Where(line, field);
    switch (size_) {
      case 1: return Read<T8>(where);
      case 2: return Read<T16>(where);
      case 4: return Read<T32>(where);
      default: return Read<T64>(where);
    }
  }
  std::int64_t SignedAt(std::size_t line, std::size_t field) const {
    return NumberAt<std::int8_t, std::int16_t, std::int32_t, std::int64_t>(line, field);
  }
  std::uint64_t UnsignedAt(std::size_t line, std::size_t field) const {
    return NumberAt<std::uint8_t, std::uint16_t, std::uint32_t, std::uint64_t>(line, field);
  }

  pybind11::array array_;  // keeps the numbers alive
  bool signed_;
  std::size_t size_;
  const char* data_;
  pybind11::ssize_t rowStride_;
  pybind11::ssize_t columnStride_;
  std::size_t count_;
};

}  // namespace morvena::python
