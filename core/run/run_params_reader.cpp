#include "run/run_params_reader.h"

#include <cstddef>

#include "run/whole_number.h"
#include "model/extended.h"

namespace morvena {
namespace {

std::int32_t ReadField(const TFieldTexts& texts, TField field) {
  return ReadWholeNumber(texts[static_cast<std::size_t>(field)], 0);
}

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

TRunParams ReadRunParams(const TFieldTexts& texts) {
  TRunParams p;
  p.k = ReadField(texts, TField::k);
  p.m1 = Scaled(ReadField(texts, TField::m1), 1000);
  p.m2 = Scaled(ReadField(texts, TField::m2), 1000);
  p.l = Scaled(ReadField(texts, TField::l), 100);
  p.x1_0 = Scaled(ReadField(texts, TField::x1), 100);
  p.v1 = Scaled(ReadField(texts, TField::v1), 100);
  p.x2_0 = Scaled(ReadField(texts, TField::x2), 100);
  p.v2 = Scaled(ReadField(texts, TField::v2), 100);
  p.dt = Scaled(ReadField(texts, TField::t), 1000);
  return p;
}

}  // namespace morvena
