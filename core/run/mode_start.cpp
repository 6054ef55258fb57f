#include "run/mode_start.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "analysis/mode_amplitudes.h"
#include "analysis/normal_modes.h"
#include "model/fault.h"
#include "model/pendulum.h"
#include "run/whole_number.h"

namespace morvena {
namespace {

// Whole centimetres in a mode's shape are looked for up to this size, or
// the size asked if that is larger: 2 m, the plot's range.
constexpr long long kLargestShapeStart = 200;
constexpr long long kFieldLargest = std::numeric_limits<std::int32_t>::max();

const std::string& TextOf(const TFieldTexts& texts, TField field) { return texts[static_cast<std::size_t>(field)]; }

std::string& TextOf(TFieldTexts& texts, TField field) { return texts[static_cast<std::size_t>(field)]; }

// The modes of the typed fields, or none: the coefficients come from the
// model itself, which faults where a mass is 0; a length that is not positive
// faults before the coefficients in a run, so it has none here either.
std::optional<TNormalModes> TypedModes(const TFieldTexts& texts) {
  const TRunParams p = ReadRunParams(texts);
  if (!(p.l > 0.0)) return std::nullopt;
  try {
    const TNormalModes modes = ComputeNormalModes(ComputeCoefficients(p.k, p.l, p.m1, p.m2));
    if (!TModeBasis::Of(modes)) return std::nullopt;
    return modes;
  } catch (const TFloatingPointFault&) {
    return std::nullopt;
  }
}

struct TFraction {
  long long p = 0;
  long long q = 1;
};

// The last convergent of r's continued fraction whose denominator is at most
// `largest`: the fraction nearest to r among those no larger.
TFraction NearestFraction(double r, long long largest) {
  const double size = std::fabs(r);
  long long h0 = 0, h1 = 1;  // numerators of the two convergents before
  long long k0 = 1, k1 = 0;  // and their denominators
  TFraction best{std::llround(size), 1};
  double x = size;
  for (int term = 0; term < 64; ++term) {
    const double whole = std::floor(x);
    if (whole > static_cast<double>(largest)) break;
    const auto a = static_cast<long long>(whole);
    const long long h = a * h1 + h0;
    const long long k = a * k1 + k0;
    if (k > largest) break;
    best = {h, k};
    h0 = h1, h1 = h;
    k0 = k1, k1 = k;
    const double rest = x - whole;
    if (rest == 0.0) break;
    x = 1.0 / rest;
  }
  if (r < 0.0) best.p = -best.p;
  return best;
}

TFieldTexts WithStart(const TFieldTexts& texts, long long x1, long long x2) {
  TFieldTexts result = texts;
  TextOf(result, TField::x1) = std::to_string(x1);
  TextOf(result, TField::x2) = std::to_string(x2);
  TextOf(result, TField::v1) = "0";
  TextOf(result, TField::v2) = "0";
  return result;
}

// How much of mode `other` the texts' start holds, in cm.
double OtherModeCm(const TNormalModes& modes, const TFieldTexts& texts, std::size_t other) {
  const TRunParams p = ReadRunParams(texts);
  const std::optional<TModeStarts> starts = ComputeModeStarts(modes, {p.x1_0, p.x2_0}, {0.0, 0.0});
  return starts ? std::fabs((*starts)[other].coordinate) * 100.0 : 0.0;
}

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

std::string NoteOf(std::size_t mode, const TModeShape& shape, const TFieldTexts& texts, double otherCm,
                   long long largest) {
  const std::string other = "mode " + std::to_string(2 - mode);
  return "Mode " + std::to_string(mode + 1) + "'s shape (" + Number(shape[0]) + ", " + Number(shape[1]) +
         ") has no whole-centimetre start up to " + std::to_string(largest) + " cm: x1 = " + TextOf(texts, TField::x1) +
         ", x2 = " + TextOf(texts, TField::x2) + " keep " + Number(otherCm) + " cm of " + other + ".";
}

}  // namespace

bool HasModesToStartIn(const TFieldTexts& texts) { return TypedModes(texts).has_value(); }

std::optional<TModeStartFields> StartInMode(const TFieldTexts& texts, std::size_t mode) {
  const std::optional<TNormalModes> modes = TypedModes(texts);
  if (!modes || mode > 1) return std::nullopt;
  const TModeShape& shape = *modes->modes[mode].shape;
  const std::size_t other = 1 - mode;
  const long long x1 = ReadWholeNumber(TextOf(texts, TField::x1), 0);
  const long long x2 = ReadWholeNumber(TextOf(texts, TField::x2), 0);
  const long long amplitude = std::llabs(x2) > std::llabs(x1) ? x2 : x1;
  const long long sign = amplitude < 0 ? -1 : 1;

  // The shape's larger component is 1; the other, r, is often a ratio of
  // small whole numbers p / q. Then k (q, p) for the k that comes nearest
  // in size to the amplitude is the shape exactly, if it fits.
  const std::size_t larger = std::fabs(shape[1]) > std::fabs(shape[0]) ? 1 : 0;
  const double ratio = shape[1 - larger];
  const long long largest = std::max(kLargestShapeStart, std::llabs(amplitude));
  const TFraction fraction = NearestFraction(ratio, std::min(largest, kFieldLargest));
  if (amplitude != 0 && fraction.q <= largest) {
    const long long fit = std::min(largest, kFieldLargest) / fraction.q;
    const double multiple = static_cast<double>(std::llabs(amplitude)) / static_cast<double>(fraction.q);
    const long long k = std::clamp(std::llround(multiple), 1LL, fit);
    long long start[2];
    start[larger] = sign * k * fraction.q;
    start[1 - larger] = sign * k * fraction.p;
    const TFieldTexts exact = WithStart(texts, start[0], start[1]);
    if (OtherModeCm(*modes, exact, other) == 0.0) return TModeStartFields{exact, 0.0, {}};
  }

  // No whole centimetres hold the shape: the amplitude times the shape,
  // rounded. |shape| <= 1, so only -2147483648 turned over leaves the
  // field's range.
  const auto whole = [amplitude](double component) {
    return std::min<long long>(std::llround(static_cast<double>(amplitude) * component), kFieldLargest);
  };
  const TFieldTexts rounded = WithStart(texts, whole(shape[0]), whole(shape[1]));
  const double otherCm = OtherModeCm(*modes, rounded, other);
  if (otherCm == 0.0) return TModeStartFields{rounded, 0.0, {}};
  return TModeStartFields{rounded, otherCm, NoteOf(mode, shape, rounded, otherCm, largest)};
}

std::optional<TFieldTexts> StartInModeTexts(const TFieldTexts& texts, std::size_t mode) {
  const std::optional<TModeStartFields> start = StartInMode(texts, mode);
  if (!start) return std::nullopt;
  return start->texts;
}

}  // namespace morvena
