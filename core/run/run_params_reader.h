#pragma once
// The input stage of a run: nine typed texts become the run's parameters.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/run_params.h"

namespace morvena {

// The nine input fields, in the order they are read.
enum class TField { k, m1, m2, l, x1, v1, x2, v2, t };
inline constexpr int kFieldCount = 9;

// The texts of the nine fields, indexed by TField.
using TFieldTexts = std::array<std::string, kFieldCount>;

// The texts the fields hold when the window opens.
TFieldTexts InitialFieldTexts();

// What a field is called where the user types it, and its unit.
std::string_view FieldName(TField field);
std::string_view FieldUnit(TField field);

// The nine fields' whole numbers, in the window's units, indexed by TField.
using TFieldNumbers = std::array<std::int32_t, kFieldCount>;

// Reads every text with ReadWholeNumber (default 0): a text that is not a
// whole number counts as 0.
TFieldNumbers ReadFieldNumbers(const TFieldTexts& texts);

// Converts grams, centimetres and milliseconds to SI units. Never fails.
TRunParams RunParamsOf(const TFieldNumbers& numbers);

// RunParamsOf(ReadFieldNumbers(texts)). Validates nothing and never fails.
TRunParams ReadRunParams(const TFieldTexts& texts);

}  // namespace morvena
