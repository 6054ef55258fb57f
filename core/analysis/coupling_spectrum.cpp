#include "analysis/coupling_spectrum.h"

namespace morvena {

TCouplingSpectrum SpectrumOf(const TCoupling& c) {
  TCouplingSpectrum s;
  s.mu = ScaledByPowerOfTwo(TwoSum(c.a11, c.a22), -1);
  const TDoubleDouble difference = TwoSum(c.a11, -c.a22);
  s.b = ScaledByPowerOfTwo(difference, -1);
  s.a12 = c.a12;
  s.a21 = c.a21;

  // 4 D = (a11 - a22)^2 + 4 a12 a21, with the difference e = eh + el exact:
  // eh^2 + 2 eh el + el^2 + 4 a12 a21, each product exact.
  const double eh = difference.hi;
  const double el = difference.lo;
  const TDoubleDouble square = TwoProduct(eh, eh);
  const TDoubleDouble cross = TwoProduct(2.0 * eh, el);
  const TDoubleDouble tail = TwoProduct(el, el);
  const TDoubleDouble coupled = TwoProduct(4.0 * c.a12, c.a21);
  s.discriminant = ScaledByPowerOfTwo(
      SumOf({square.hi, square.lo, cross.hi, cross.lo, tail.hi, tail.lo, coupled.hi, coupled.lo}), -2);

  const TDoubleDouble diagonal = TwoProduct(c.a11, c.a22);
  const TDoubleDouble offDiagonal = TwoProduct(c.a12, c.a21);
  s.determinant = SumOf({diagonal.hi, diagonal.lo, -offDiagonal.hi, -offDiagonal.lo});

  s.delta = Sqrt(Abs(s.discriminant));
  if (s.discriminant.hi >= 0.0) {
    // mu + delta cancels where mu < 0, mu - delta where mu > 0; their
    // product is the determinant.
    if (s.mu.hi < 0.0) {
      s.smaller = s.mu - s.delta;
      s.larger = s.smaller.hi == 0.0 ? TDoubleDouble{} : s.determinant / s.smaller;
    } else {
      s.larger = s.mu + s.delta;
      s.smaller = s.larger.hi == 0.0 ? TDoubleDouble{} : s.determinant / s.larger;
    }
    // (b + delta)(delta - b) = D - b^2 = a12 a21.
    if (s.b.hi >= 0.0) {
      s.bPlusDelta = s.b + s.delta;
      s.deltaMinusB = s.bPlusDelta.hi == 0.0 ? TDoubleDouble{} : offDiagonal / s.bPlusDelta;
    } else {
      s.deltaMinusB = s.delta - s.b;
      s.bPlusDelta = offDiagonal / s.deltaMinusB;
    }
  }
  return s;
}

TWideVector TracelessTimes(const TCouplingSpectrum& s, double x1, double x2) {
  // b = bh + bl exactly; b x1 + a12 x2 and a21 x1 - b x2 from exact products.
  const TDoubleDouble b1h = TwoProduct(s.b.hi, x1);
  const TDoubleDouble b1l = TwoProduct(s.b.lo, x1);
  const TDoubleDouble b2h = TwoProduct(s.b.hi, x2);
  const TDoubleDouble b2l = TwoProduct(s.b.lo, x2);
  const TDoubleDouble a12x2 = TwoProduct(s.a12, x2);
  const TDoubleDouble a21x1 = TwoProduct(s.a21, x1);
  return {SumOf({b1h.hi, b1h.lo, b1l.hi, b1l.lo, a12x2.hi, a12x2.lo}),
          SumOf({a21x1.hi, a21x1.lo, -b2h.hi, -b2h.lo, -b2l.hi, -b2l.lo})};
}

TWideVector ShiftedTracelessTimes(const TCouplingSpectrum& s, double x1, double x2) {
  return {s.bPlusDelta * x1 + TwoProduct(s.a12, x2), TwoProduct(s.a21, x1) + s.deltaMinusB * x2};
}

}  // namespace morvena
