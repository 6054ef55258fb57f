#pragma once
// Runs whose analysis is hard to get right: masses of opposite signs, whose
// coupling matrix has one repeated eigenvalue with a single shape (m2 = -m1)
// or nearly so, springs from the largest pull to the largest push, modes that
// neither swing nor grow, modes that grow far beyond the double range, and
// steps and start values at the fields' limits. Each completes in the model;
// the analysis is held against a reference of many more digits on every
// build (analysis_reference.h).

#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "run/run_params_reader.h"

namespace morvena::testing {

struct THostileRun {
  std::string_view name;
  std::array<std::string_view, 9> fields;  // k m1 m2 l x1 v1 x2 v2 t, as the window's fields
};

inline void PrintTo(const THostileRun& run, std::ostream* out) { *out << run.name; }

inline TFieldTexts FieldsOf(const THostileRun& run) {
  TFieldTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = std::string(run.fields[i]);
  return texts;
}

inline constexpr THostileRun kHostileRuns[] = {
    // The runs the analysis once got wrong by powers of ten.
    {"LargestPushOppositeMasses", {"-2147483648", "-1000", "1000", "100", "5", "0", "0", "0", "100"}},
    {"HugeSpringOppositeMasses", {"16777216", "-1000", "1000", "100", "5", "0", "0", "0", "100"}},
    {"HugeSpringLightOppositeMassesLong", {"2000000000", "-1", "1", "10000", "5", "0", "0", "0", "100"}},
    // m2 = -m1: one repeated eigenvalue with a single shape.
    {"OppositeMasses", {"10", "1000", "-1000", "100", "5", "0", "0", "0", "100"}},
    {"OppositeMassesMoving", {"7", "300", "-300", "37", "-3", "12", "4", "-7", "40"}},
    {"OppositeMassesStrongSpring", {"12345", "1000", "-1000", "100", "5", "0", "0", "2", "100"}},
    {"OppositeMassesLargestPull", {"2147483647", "-1", "1", "1", "1", "0", "0", "0", "1"}},
    {"OppositeMassesLargestPushShort", {"-2147483648", "1", "-1", "1", "1", "0", "-1", "0", "1"}},
    {"OppositeHeavyMassesWeakSpring", {"1", "-5000", "5000", "1000", "30", "-60", "-30", "60", "60"}},
    {"OppositeMassesLongStep", {"10", "1000", "-1000", "100", "5", "0", "0", "0", "600"}},
    {"OppositeMassesBackwards", {"10", "1000", "-1000", "100", "5", "3", "0", "0", "-100"}},
    {"OppositeMassesZeroStep", {"10", "1000", "-1000", "100", "5", "7", "0", "0", "0"}},
    {"OppositeMassesStartAtRest", {"10", "1000", "-1000", "100", "0", "0", "0", "0", "100"}},
    {"OppositeMassesLargestStart",
     {"3", "-700", "700", "30", "2147483647", "-2147483648", "-2147483648", "2147483647", "10"}},
    {"OppositeMassesThirdOfAMetre", {"10", "-700", "700", "30", "5", "0", "0", "0", "100"}},
    {"OppositeLargestMasses", {"2147483647", "-2147483648", "2147483647", "1", "5", "0", "0", "0", "100"}},
    // Masses of nearly opposite signs: two modes of nearly one shape.
    {"NearlyOppositeMasses", {"10", "-1000", "1001", "100", "5", "0", "0", "0", "100"}},
    {"NearlyOppositeMassesMoving", {"25", "-999", "1000", "60", "-3", "12", "4", "-7", "40"}},
    {"NearlyOppositeHugeSpring", {"2147483647", "-1000000", "1000001", "100", "5", "0", "0", "0", "10"}},
    {"NearlyOppositeMassesPush", {"-2147483648", "1000000", "-1000001", "1", "1", "1", "1", "1", "1"}},
    {"NearlyOppositeSmallMasses", {"11", "-3", "4", "7", "20", "0", "-20", "0", "5"}},
    {"NearlyOppositeMassesLongRun", {"100", "-1000", "1003", "200", "10", "0", "0", "0", "2000"}},
    // A mode that neither swings nor grows.
    {"DriftingMode", {"-5", "1000", "1000", "100", "5", "0", "0", "0", "100"}},
    {"DriftingModeMoving", {"-5", "1000", "1000", "100", "5", "0", "-5", "4", "100"}},
    {"DriftingModeHeavy", {"-10", "2000", "2000", "100", "5", "10", "0", "-10", "100"}},
    {"DriftingModeLongStep", {"-5", "1000", "1000", "100", "5", "0", "0", "3", "2000"}},
    // Modes that grow, far past the double range.
    {"GrowingMode", {"-20", "1000", "1000", "100", "5", "0", "0", "0", "100"}},
    {"GrowingModeStartedInTheSwingingOne", {"-20", "1000", "1000", "100", "5", "0", "5", "0", "1000"}},
    {"GrowingModeStartedAlone", {"-20", "1000", "1000", "100", "5", "0", "-5", "0", "1000"}},
    {"GrowingModeSwingingStartBeyondRange", {"-20", "1000", "1000", "100", "5", "0", "5", "0", "2000"}},
    {"LargestPushGrowsFast", {"-2147483648", "1000000", "1000000", "100", "5", "0", "0", "0", "1"}},
    {"BothModesGrow", {"-40", "1000", "-3000", "100", "5", "1", "-2", "0", "100"}},
    {"OppositeMassesGrow", {"20", "1000", "-500", "100", "5", "0", "0", "0", "100"}},
    {"GrowingUnequalMasses", {"-2000", "300", "5000", "50", "-7", "20", "3", "-40", "20"}},
    // The largest springs on the shortest pendulums, and the fields' limits.
    {"LargestPullShortPendulums", {"2147483647", "1000000", "1000000", "1", "1", "0", "0", "0", "1"}},
    {"LargestPullSlowModeOnlyLongStep", {"2147483647", "1", "1", "2147483647", "5", "0", "5", "0", "2900000"}},
    {"LargestPullLightAndHeavy", {"2147483647", "1", "2147483647", "2147483647", "5", "-3", "2", "7", "1"}},
    {"LongestPendulumsLongestStableStep", {"10", "1000", "1000", "2147483647", "5", "0", "0", "0", "2900000"}},
    {"NoSpringLongRun", {"0", "1000", "3000", "40", "5", "3", "-2", "1", "300"}},
    {"NoSpringOppositeMasses", {"0", "1000", "-1000", "100", "5", "0", "-3", "2", "100"}},
    {"LargestStartValues", {"10", "1000", "1000", "100", "2147483647", "-2147483648", "-2147483648", "2147483647", "1"}},
    {"TinySpringUnequalMasses", {"1", "5000", "200", "1000", "30", "-60", "-30", "60", "60"}},
    // Energies whose terms cancel: exactly at the start (no drift then), and
    // near the top of the double range at the samples.
    {"NoStartEnergyOppositeMasses", {"-20", "2000", "-2000", "1563725482", "-5", "5", "0", "-5", "2900000"}},
    {"EnergyNearTheTopOfTheRange", {"1722064711", "1000", "-1000", "1", "-6", "0", "-550675185", "-16", "170"}},
    {"EnergyCancelsNearTheTopOfTheRange", {"-2147483648", "1", "-1", "1", "0", "-4", "5", "-19", "-155"}},
    // A light and a heavy pendulum started (to a rounding) in the swinging
    // mode, while the other mode grows past the double range.
    {"SwingingModeOfALightAndAHeavyPendulum", {"-22", "1", "1933848037", "257", "5", "5", "5", "5", "-145"}},
};

}  // namespace morvena::testing
