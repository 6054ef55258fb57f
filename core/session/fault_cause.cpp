#include "session/fault_cause.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>

#include "analysis/normal_modes.h"
#include "analysis/step_stability.h"
#include "analysis/summary.h"
#include "model/fault.h"
#include "run/whole_number.h"

namespace morvena {
namespace {

constexpr double kCentimetresPerMetre = 100.0;

const std::string& TextOf(const TPress& press, TField field) { return press.texts[static_cast<std::size_t>(field)]; }

// "The length l is 0 cm", and where the field held no whole number, that it
// was read as 0: an empty field is the usual cause.
std::string Read(const TPress& press, const char* quantity, TField field) {
  const std::string& text = TextOf(press, field);
  std::string said = std::string(quantity) + " " + std::string(FieldName(field)) + " is " +
                     std::to_string(ReadWholeNumber(text, 0)) + " " + std::string(FieldUnit(field));
  if (text.empty()) return said + " (its field is empty, which reads as 0)";
  if (!ParseWholeNumber(text)) return said + " (its text is no whole number, which reads as 0)";
  return said;
}

// Why the samples grew without bound, where the modes tell.
std::string WhyTheSamplesGrew(const TPress& press) {
  const TRunParams& p = press.params;
  try {
    const TNormalModes modes = ComputeNormalModes(ComputeCoefficients(p.k, p.l, p.m1, p.m2));
    const TStepStability stability = ComputeStepStability(modes, p.dt);
    for (std::size_t m = 0; m < modes.modes.size(); ++m) {
      if (modes.modes[m].kind == TModeKind::Growing) {
        return ": mode " + std::to_string(m + 1) + " grows instead of swinging";
      }
    }
    if (stability.largestStableStep && !stability.stable) {
      const std::int64_t step = ReadWholeNumber(TextOf(press, TField::t), 0);
      return ": the step of " + std::to_string(step < 0 ? -step : step) + " ms is longer than the stable limit of " +
             FigureNumber(*stability.largestStableStep * 1000.0) + " ms";
    }
  } catch (const TFloatingPointFault&) {
    // Coefficients that fault have no modes to tell of.
  }
  return "";
}

std::string ModelFaultCause(const TPress& press) {
  const TRunParams& p = press.params;
  // In the order the model meets them: the period, then each pendulum's
  // coefficients, then the samples.
  if (p.l == 0.0) return Read(press, "The length", TField::l) + ": the period divides by it.";
  if (p.l < 0.0) {
    return Read(press, "The length", TField::l) +
           ": the period takes the square root of 10/l, and a number below 0 has none.";
  }
  for (const auto& [mass, field, which] : {std::tuple{p.m1, TField::m1, "first"}, std::tuple{p.m2, TField::m2, "second"}}) {
    if (mass != 0.0) continue;
    if (p.k != 0) return Read(press, "The mass", field) + ": the spring's pull on the " + which + " pendulum divides by it.";
    return Read(press, "The mass", field) + " and k is 0 N/m: the spring's pull on the " + which +
           " pendulum is 0 divided by 0.";
  }
  return "The samples grew past the largest number the computer holds (about 1.8 \u00d7 10^308)" +
         WhyTheSamplesGrew(press) + ".";
}

}  // namespace

std::string PictureFaultReason(const TSimulation& simulation) {
  double largest = 0.0;
  for (const TSampleArray* samples : {&simulation.x1, &simulation.x2}) {
    for (const double x : *samples) largest = std::max(largest, std::fabs(x));
  }
  // Past 1.8 x 10^306 m the centimetres pass the double range themselves.
  const double centimetres = largest * kCentimetresPerMetre;
  const std::string reached = std::isfinite(centimetres) ? FigureNumber(centimetres) : "more than 10^308";
  return "the samples grew past what the plot can place, to " + reached + " cm";
}

std::string FaultCause(const TPress& press) {
  if (press.modelFault) return ModelFaultCause(press);
  if (press.drawingFault && press.simulation) {
    return "The picture could not be drawn (" + std::string(FaultMessage(*press.drawingFault)) +
           "): " + PictureFaultReason(*press.simulation) + ".";
  }
  return "";
}

}  // namespace morvena
