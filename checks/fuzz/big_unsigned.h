#pragma once
// A non-negative whole number of any size, with only what an exact
// comparison of sums of scaled binary fractions needs: multiplying by a
// small factor, shifting left, adding and comparing. Slow and plain on
// purpose: it checks faster code.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvena::fuzz {

class TBigUnsigned {
 public:
  explicit TBigUnsigned(std::uint64_t value) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
  }

  TBigUnsigned& MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
    return *this;
  }

  TBigUnsigned& ShiftLeft(int bits) {
    for (; bits >= 16; bits -= 16) MultiplyBy(std::uint32_t{1} << 16);
    return MultiplyBy(std::uint32_t{1} << bits);
  }

  friend TBigUnsigned operator+(TBigUnsigned a, const TBigUnsigned& b) {
    if (a.limbs_.size() < b.limbs_.size()) a.limbs_.resize(b.limbs_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      const std::uint64_t sum = std::uint64_t{a.limbs_[i]} + (i < b.limbs_.size() ? b.limbs_[i] : 0) + carry;
      a.limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    if (carry != 0) a.limbs_.push_back(static_cast<std::uint32_t>(carry));
    return a;
  }

  friend std::strong_ordering operator<=>(const TBigUnsigned& a, const TBigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
  }
  friend bool operator==(const TBigUnsigned& a, const TBigUnsigned& b) = default;

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;  // 32 bits each, lowest first, no zero at the top
};

}  // namespace morvena::fuzz
