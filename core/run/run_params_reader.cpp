#include "run/run_params_reader.h"

#include <cstddef>

#include "run/whole_number.h"
#include "model/extended.h"

namespace morvena {
namespace {

std::int32_t NumberOf(const TFieldNumbers& numbers, TField field) { return numbers[static_cast<std::size_t>(field)]; }

// The whole number taken exactly, divided in extended precision, stored as
// a double: for 32-bit inputs this is the double nearest the exact quotient.
double Scaled(std::int32_t value, std::int32_t per) { return Store(Extended(value) / Extended(per)); }

}  // namespace

TFieldTexts InitialFieldTexts() { return {"10", "1000", "1000", "100", "5", "0", "0", "0", "100"}; }

std::string_view FieldName(TField field) {
  static constexpr std::array<std::string_view, kFieldCount> kNames = {"k",  "m1", "m2", "l", "x1",
                                                                      "v1", "x2", "v2", "t"};
  return kNames[static_cast<std::size_t>(field)];
}

std::string_view FieldUnit(TField field) {
  static constexpr std::array<std::string_view, kFieldCount> kUnits = {"N / m", "g",    "g",  "cm", "cm",
                                                                      "cm/s",  "cm", "cm/s", "ms"};
  return kUnits[static_cast<std::size_t>(field)];
}

TFieldNumbers ReadFieldNumbers(const TFieldTexts& texts) {
  TFieldNumbers numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = ReadWholeNumber(texts[i], 0);
  return numbers;
}

TRunParams RunParamsOf(const TFieldNumbers& numbers) {
  TRunParams p;
  p.k = NumberOf(numbers, TField::k);
  p.m1 = Scaled(NumberOf(numbers, TField::m1), 1000);
  p.m2 = Scaled(NumberOf(numbers, TField::m2), 1000);
  p.l = Scaled(NumberOf(numbers, TField::l), 100);
  p.x1_0 = Scaled(NumberOf(numbers, TField::x1), 100);
  p.v1 = Scaled(NumberOf(numbers, TField::v1), 100);
  p.x2_0 = Scaled(NumberOf(numbers, TField::x2), 100);
  p.v2 = Scaled(NumberOf(numbers, TField::v2), 100);
  p.dt = Scaled(NumberOf(numbers, TField::t), 1000);
  return p;
}

TRunParams ReadRunParams(const TFieldTexts& texts) { return RunParamsOf(ReadFieldNumbers(texts)); }

}  // namespace morvena
