#include "analysis/summary.h"

#include <cmath>

#include "model/decimal_text.h"

namespace morvena {
namespace {

constexpr const char* kNone = "none";

// Four significant digits: enough to compare with a hand calculation, short
// enough to read at a glance.
std::string Number(double value) { return GeneralDecimal(value, 4); }

std::string WithUnit(const std::optional<double>& value, const char* unit) {
  if (!value || !std::isfinite(*value)) return kNone;
  return Number(*value) + (unit[0] != '\0' ? std::string(" ") + unit : std::string());
}

std::string Milliseconds(double seconds) { return Number(seconds * 1000.0) + " ms"; }

std::string ModeName(std::size_t m) { return "mode " + std::to_string(m + 1); }

std::string LambdaText(const TMode& mode) {
  if (!std::isfinite(mode.lambda.real())) return kNone;
  if (mode.lambda.imag() == 0.0) return Number(mode.lambda.real()) + " 1/s^2";
  const char* sign = mode.lambda.imag() < 0.0 ? " - " : " + ";
  return Number(mode.lambda.real()) + sign + Number(std::fabs(mode.lambda.imag())) + "i 1/s^2";
}

std::string ShapeText(const TMode& mode) {
  if (!mode.shape) return kNone;
  return "(" + Number((*mode.shape)[0]) + ", " + Number((*mode.shape)[1]) + ")";
}

void AddModeFigures(std::vector<TFigure>& figures, const TRunAnalysis& a) {
  for (std::size_t m = 0; m < a.modes.modes.size(); ++m) {
    const TMode& mode = a.modes.modes[m];
    const std::string name = ModeName(m);
    figures.push_back({name + " lambda", LambdaText(mode)});
    figures.push_back({name + " omega", WithUnit(mode.omega, "rad/s")});
    figures.push_back({name + " period", WithUnit(mode.period, "s")});
    figures.push_back({name + " shape (x1, x2)", ShapeText(mode)});
  }
  figures.push_back({"beat period", WithUnit(a.modes.beatPeriod, "s")});
}

std::optional<double> Centimetres(std::optional<double> metres) {
  if (!metres) return std::nullopt;
  return *metres * 100.0;
}

// Each mode's share of the start, in the terms its kind moves by: a swing's
// amplitude and phase, a growth's cosh and sinh coefficients, a drift's
// constant and linear terms.
void AddModeStartFigures(std::vector<TFigure>& figures, const TRunAnalysis& a) {
  for (std::size_t m = 0; m < a.modes.modes.size(); ++m) {
    const std::string name = ModeName(m);
    if (!a.modeStarts) {
      figures.push_back({name + " amplitude", kNone});
      figures.push_back({name + " phase", kNone});
      continue;
    }
    const TModeStart& start = (*a.modeStarts)[m];
    switch (start.kind) {
      case TModeKind::Growing:
        figures.push_back({name + " cosh coefficient", WithUnit(Centimetres(start.coshCoefficient), "cm")});
        figures.push_back({name + " sinh coefficient", WithUnit(Centimetres(start.sinhCoefficient), "cm")});
        break;
      case TModeKind::Drifting:
        figures.push_back({name + " constant term", WithUnit(start.coordinate * 100.0, "cm")});
        figures.push_back({name + " linear term", WithUnit(start.rate * 100.0, "cm/s")});
        break;
      case TModeKind::Oscillating:
      case TModeKind::Complex:
        figures.push_back({name + " amplitude", WithUnit(Centimetres(start.amplitude), "cm")});
        figures.push_back({name + " phase", WithUnit(start.phase, "rad")});
        break;
    }
  }
}

void AddStepFigures(std::vector<TFigure>& figures, const TRunAnalysis& a) {
  const TStepStability& s = a.stability;
  for (std::size_t m = 0; m < s.omegaDt.size(); ++m) {
    figures.push_back({ModeName(m) + " omega dt", WithUnit(s.omegaDt[m], "")});
  }
  figures.push_back({"stable step", s.stable ? "yes" : "no"});
  figures.push_back({"largest stable step",
                     s.largestStableStep ? Milliseconds(*s.largestStableStep) : std::string(kNone)});
  for (std::size_t m = 0; m < s.schemePeriod.size(); ++m) {
    figures.push_back({ModeName(m) + " period of the scheme", WithUnit(s.schemePeriod[m], "s")});
  }
}

void AddEnergyAndExactFigures(std::vector<TFigure>& figures, const TRunAnalysis& a) {
  figures.push_back({"energy at t = 0", WithUnit(a.energy.atStart, "J")});
  figures.push_back({"largest energy drift",
                     a.energy.largestDrift ? Number(*a.energy.largestDrift * 100.0) + " %" : std::string(kNone)});
  figures.push_back({"largest deviation from the exact solution", WithUnit(a.largestDeviation, "m")});
}

void AddModeRemarks(std::vector<std::string>& remarks, const TRunAnalysis& a) {
  const TNormalModes& modes = a.modes;
  if (modes.repetition == TRepetition::RepeatedDefective) {
    remarks.emplace_back(
        "the masses have opposite signs: the motion has no normal modes; m2 = -m1 gives one repeated lambda with "
        "a single shape, and the swing grows in proportion to the time");
  } else if (modes.repetition == TRepetition::RepeatedDiagonal) {
    remarks.emplace_back(
        "without a spring force each pendulum swings on its own at the same frequency: there are no beats");
  }
  if (modes.modes[0].kind == TModeKind::Complex) {
    remarks.emplace_back("lambda is a complex pair: the motion has no normal modes");
  }
  for (std::size_t m = 0; m < modes.modes.size(); ++m) {
    if (modes.modes[m].kind == TModeKind::Growing) {
      remarks.push_back(ModeName(m) +
                        " grows instead of swinging (lambda > 0: the spring pushes harder than gravity pulls back)");
    } else if (modes.modes[m].kind == TModeKind::Drifting) {
      remarks.push_back(ModeName(m) + " neither swings nor grows (lambda = 0): the pendulums drift in its shape");
    }
  }
}

void AddStepRemarks(std::vector<std::string>& remarks, const TRunParams& p, const TRunAnalysis& a) {
  const TStepStability& s = a.stability;
  if (p.dt == 0.0) {
    remarks.emplace_back("the step is 0: the samples stand still and have no velocities");
  } else if (s.largestStableStep && !s.stable) {
    const bool fast = s.fastestMode && *s.fastestMode == 1 && a.modes.repetition == TRepetition::Distinct;
    remarks.push_back("the step is longer than the stable limit of " + Milliseconds(*s.largestStableStep) + " for the " +
                      (fast ? "fast mode" : "modes") + ": the samples grow");
  } else if (!s.largestStableStep && a.modes.modes[0].kind != TModeKind::Complex) {
    remarks.emplace_back("not every mode swings, so no step keeps the samples bounded");
  }
}

void AddEnergyRemarks(std::vector<std::string>& remarks, const TRunParams& p, const TRunAnalysis& a) {
  if (p.dt == 0.0) return;
  if (a.energy.atStart && *a.energy.atStart == 0.0) {
    remarks.emplace_back("the start energy is 0: there is no drift relative to it");
  } else if (!a.energy.largestDrift) {
    remarks.emplace_back("the energy leaves the range of double numbers: its drift is not given");
  }
}

}  // namespace

TAnalysisSummary SummaryOf(const TRunParams& params, const TRunAnalysis& analysis) {
  TAnalysisSummary summary;
  AddModeFigures(summary.figures, analysis);
  AddModeStartFigures(summary.figures, analysis);
  AddStepFigures(summary.figures, analysis);
  AddEnergyAndExactFigures(summary.figures, analysis);
  AddModeRemarks(summary.remarks, analysis);
  AddStepRemarks(summary.remarks, params, analysis);
  AddEnergyRemarks(summary.remarks, params, analysis);
  return summary;
}

std::string ReportText(const TAnalysisSummary& summary) {
  std::string text;
  for (const TFigure& figure : summary.figures) text += figure.name + ": " + figure.value + "\n";
  for (const std::string& remark : summary.remarks) text += remark + ".\n";
  return text;
}

}  // namespace morvena
