#include "analysis/double_double.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace morvena {

TDoubleDouble TwoProductOfLarge(double a, double b) {
  const double p = a * b;
  if (!(std::fabs(p) <= 0x1p1000)) return {p, 0.0};
  // |p| <= 2^1000 with |a| > 2^995 leaves |b| < 2^5: powers of two move
  // between the factors exactly.
  if (std::fabs(a) > 0x1p995) return TwoProduct(a * 0x1p-28, b * 0x1p28);
  return TwoProduct(a * 0x1p28, b * 0x1p-28);
}

TDoubleDouble Sqrt(TDoubleDouble x) {
  if (!(x.hi > 0.0) || !std::isfinite(x.hi)) return {std::sqrt(x.hi), 0.0};
  const double root = std::sqrt(x.hi);
  const TDoubleDouble rest = x - TwoProduct(root, root);
  return FastTwoSum(root, rest.hi / (2.0 * root));
}

TDoubleDouble SumOf(std::initializer_list<double> terms) {
  // Shewchuk's growing expansion: nonoverlapping components, smallest first,
  // whose sum is exactly the sum of the terms seen so far.
  std::array<double, 16> components{};
  std::size_t count = 0;
  assert(terms.size() <= components.size());
  double plain = 0.0;
  bool finite = true;
  for (const double term : terms) {
    plain += term;
    finite = finite && std::isfinite(term);
  }
  if (!finite) return plain;
  for (const double term : terms) {
    double carried = term;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const TDoubleDouble s = TwoSum(carried, components[i]);
      if (s.lo != 0.0) components[kept++] = s.lo;
      carried = s.hi;
    }
    components[kept++] = carried;
    count = kept;
  }
  // Smallest first, so each rounding is of a sum already as large as the
  // parts below it.
  TDoubleDouble sum;
  for (std::size_t i = 0; i < count; ++i) sum = sum + components[i];
  return sum;
}

}  // namespace morvena
