#include "run/mode_start.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analysis/mode_amplitudes.h"
#include "analysis/normal_modes.h"
#include "run/whole_number.h"
#include "model/fault.h"
#include "model/pendulum.h"

namespace morvena {
namespace {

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

}  // namespace

bool HasModesToStartIn(const TFieldTexts& texts) { return TypedModes(texts).has_value(); }

std::optional<TFieldTexts> StartInModeTexts(const TFieldTexts& texts, std::size_t mode) {
  const std::optional<TNormalModes> modes = TypedModes(texts);
  if (!modes || mode > 1) return std::nullopt;
  const TModeShape& shape = *modes->modes[mode].shape;
  const std::int64_t x1 = ReadWholeNumber(TextOf(texts, TField::x1), 0);
  const std::int64_t x2 = ReadWholeNumber(TextOf(texts, TField::x2), 0);
  const auto amplitude = static_cast<double>(std::llabs(x2) > std::llabs(x1) ? x2 : x1);
  // |shape| <= 1: only -2147483648 turned over leaves the field's range.
  const auto whole = [amplitude](double component) {
    return std::to_string(std::min<long long>(std::llround(amplitude * component), INT32_MAX));
  };
  TFieldTexts result = texts;
  TextOf(result, TField::x1) = whole(shape[0]);
  TextOf(result, TField::x2) = whole(shape[1]);
  TextOf(result, TField::v1) = "0";
  TextOf(result, TField::v2) = "0";
  return result;
}

}  // namespace morvena
