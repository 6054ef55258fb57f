#include "analysis/summary.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "model/decimal_text.h"

namespace morvena {
namespace {

constexpr const char* kNone = "none";

// The kinds of figure, and the words they lean on, in the glossary's order.
enum class TTerm {
  kAcceleration,
  kOmega,
  kPeriod,
  kShape,
  kBeatPeriod,
  kAmplitude,
  kPhase,
  kCoshCoefficient,
  kSinhCoefficient,
  kStartValue,
  kDriftSpeed,
  kTurnPerStep,
  kStability,
  kLargestStableStep,
  kSampledPeriod,
  kStartEnergy,
  kEnergyDrift,
  kDeviation,
  kNormalMode,
  kModeCoordinate,
  kTimeStep,
  kExactSolution,
  kPowerOfTen,
};

// A term as the figures name it: its words and its symbol, which a mode's
// figure numbers between `symbol` and `suffix` ("q" "1" "(0)").
struct TTermText {
  TTerm term;
  const char* words;   // "acceleration per metre"
  const char* symbol;  // "λ"
  const char* suffix;  // after the mode's number: "(0)"
  const char* unit;
  const char* meaning;
};

// Written for a student who knows displacement, velocity and energy and has
// not met eigenvalues: every line says what the figure tells about the
// swing, with its formula last.
constexpr TTermText kTerms[] = {
    {TTerm::kAcceleration, "acceleration per metre", "\u03bb", "", "m/s\u00b2 per m",
     "How hard a mode pulls back: its acceleration is \u03bb times its displacement (x'' = \u03bb\u00b7x); below 0 "
     "the mode swings, above 0 it grows, at 0 it drifts."},
    {TTerm::kOmega, "angular frequency", "\u03c9", "", "rad/s",
     "How fast a mode swings: \u03c9 = \u221a(\u2212\u03bb); 2\u03c0 rad make one whole swing."},
    {TTerm::kPeriod, "period", "T", "", "s", "The time of one whole swing of a mode: T = 2\u03c0/\u03c9."},
    {TTerm::kShape, "shape", "s", "", "",
     "How far each pendulum moves in a mode, as (x1, x2) with the larger scaled to 1: (1, 1) together, (1, -1) "
     "against each other."},
    {TTerm::kBeatPeriod, "beat period", "Tb", "", "s",
     "The time for the swing to pass from one pendulum to the other and back: Tb = 2\u03c0/|\u03c92 \u2212 \u03c91|."},
    {TTerm::kAmplitude, "amplitude", "A", "", "cm",
     "How far a mode swings out in the motion the start values make."},
    {TTerm::kPhase, "phase", "\u03c6", "", "rad",
     "Where in its swing a mode starts: 0 at its furthest out, \u03c0 at its furthest on the other side "
     "(\u2212\u03c0 < \u03c6 \u2264 \u03c0)."},
    {TTerm::kCoshCoefficient, "cosh coefficient", "C", "", "cm",
     "How much of a growing mode the start displacements hold: the mode moves as C\u00b7cosh(\u03bat) + "
     "S\u00b7sinh(\u03bat), \u03ba = \u221a\u03bb."},
    {TTerm::kSinhCoefficient, "sinh coefficient", "S", "", "cm",
     "How much of a growing mode the start velocities hold, in the same C\u00b7cosh(\u03bat) + S\u00b7sinh(\u03bat)."},
    {TTerm::kStartValue, "start value", "q", "(0)", "cm",
     "Where a drifting mode starts: it moves as q(0) + q'(0)\u00b7t."},
    {TTerm::kDriftSpeed, "drift speed", "q", "'(0)", "cm/s", "How fast a drifting mode moves, at a steady speed."},
    {TTerm::kTurnPerStep, "turn per step", "\u03c9", "\u00b7\u0394t", "rad",
     "How far a mode turns in one time step \u0394t (the field t); the samples stay bounded while it is below 2 "
     "for the fastest mode."},
    {TTerm::kStability, "stability of the step", "", "", "",
     "Stable where the steps keep the samples bounded: every mode swings and \u03c9\u00b7\u0394t < 2 for the "
     "fastest."},
    {TTerm::kLargestStableStep, "largest stable step", "\u0394tmax", "", "ms",
     "The longest time step t that keeps the samples bounded: 2/\u03c9 of the fastest mode."},
    {TTerm::kSampledPeriod, "period in the samples", "T\u2032", "", "s",
     "The period at which the samples swing in a mode, a little shorter than T: 2\u03c0\u00b7\u0394t/\u03b8 with "
     "cos \u03b8 = 1 \u2212 (\u03c9\u00b7\u0394t)\u00b2/2."},
    {TTerm::kStartEnergy, "start energy", "E0", "", "J",
     "The energy of the start values, kinetic, gravitational and the spring's, which the exact motion keeps."},
    {TTerm::kEnergyDrift, "largest energy drift", "\u0394E/E0", "", "%",
     "The largest change of the samples' energy from E0, as a share of E0: small and steady inside the stable "
     "limit, exploding beyond it."},
    {TTerm::kDeviation, "largest deviation from the exact solution", "\u0394x", "", "cm",
     "The largest distance between a sample and the exact solution at the same time, over both pendulums."},
    {TTerm::kNormalMode, "normal mode", "", "", "",
     "A way both pendulums swing at one frequency, in one shape; where there are two, every motion of the pair is "
     "a sum of the two."},
    {TTerm::kModeCoordinate, "mode coordinate", "q", "", "cm",
     "How much of a mode the displacements hold at a moment: x = q1\u00b7s1 + q2\u00b7s2."},
    {TTerm::kTimeStep, "time step", "\u0394t", "", "ms", "The time between two samples: the field t."},
    {TTerm::kExactSolution, "exact solution", "", "", "cm",
     "The motion the equations make exactly, without the error of the steps; drawn in lighter lines under the "
     "samples."},
    {TTerm::kPowerOfTen, "power of ten", "\u00d710^n", "", "",
     "1.95 \u00d7 10^15 is 1.95 with its point moved 15 places to the right; an axis titled \u00d710^15 counts "
     "in that unit."},
};

// Each term's text at its own place, so a term finds its text by its number.
constexpr bool TermsInOrder() {
  for (std::size_t i = 0; i < std::size(kTerms); ++i) {
    if (kTerms[i].term != static_cast<TTerm>(i)) return false;
  }
  return std::size(kTerms) == static_cast<std::size_t>(TTerm::kPowerOfTen) + 1;
}
static_assert(TermsInOrder());

const TTermText& TextOf(TTerm term) { return kTerms[static_cast<std::size_t>(term)]; }

std::string Capitalised(std::string_view words) {
  std::string text(words);
  if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') text.front() = static_cast<char>(text.front() - 'a' + 'A');
  return text;
}

std::string Named(std::string words, const std::string& symbol) {
  return symbol.empty() ? words : words + " " + symbol;
}

// "Beat period Tb", "Stability of the step".
TFigure Figure(TTerm term, std::string value) {
  const TTermText& text = TextOf(term);
  return {Named(Capitalised(text.words), std::string(text.symbol) + text.suffix), std::move(value), text.meaning};
}

// "Mode 1 period T1", "Mode 2 drift speed q2'(0)".
TFigure ModeFigure(std::size_t m, TTerm term, std::string value) {
  const TTermText& text = TextOf(term);
  const std::string number = std::to_string(m + 1);
  return {Named("Mode " + number + " " + text.words, text.symbol + number + text.suffix), std::move(value),
          text.meaning};
}

std::string WithUnit(const std::optional<double>& value, const char* unit) {
  if (!value || !std::isfinite(*value)) return kNone;
  return FigureNumber(*value) + (unit[0] != '\0' ? std::string(" ") + unit : std::string());
}

std::string UnitOf(TTerm term) { return TextOf(term).unit; }

std::string InUnit(const std::optional<double>& value, TTerm term) { return WithUnit(value, TextOf(term).unit); }

std::string Milliseconds(double seconds) { return FigureNumber(seconds * 1000.0) + " ms"; }

std::string ModeName(std::size_t m) { return "mode " + std::to_string(m + 1); }

std::string LambdaText(const TMode& mode) {
  const std::string unit = " " + UnitOf(TTerm::kAcceleration);
  if (!std::isfinite(mode.lambda.real())) return kNone;
  if (mode.lambda.imag() == 0.0) return FigureNumber(mode.lambda.real()) + unit;
  const char* sign = mode.lambda.imag() < 0.0 ? " - " : " + ";
  return FigureNumber(mode.lambda.real()) + sign + FigureNumber(std::fabs(mode.lambda.imag())) + "i" + unit;
}

std::string ShapeText(const TMode& mode) {
  if (!mode.shape) return kNone;
  return "(" + FigureNumber((*mode.shape)[0]) + ", " + FigureNumber((*mode.shape)[1]) + ")";
}

void AddModeFigures(std::vector<TFigure>& figures, const TRunAnalysis& a) {
  for (std::size_t m = 0; m < a.modes.modes.size(); ++m) {
    const TMode& mode = a.modes.modes[m];
    figures.push_back(ModeFigure(m, TTerm::kAcceleration, LambdaText(mode)));
    figures.push_back(ModeFigure(m, TTerm::kOmega, InUnit(mode.omega, TTerm::kOmega)));
    figures.push_back(ModeFigure(m, TTerm::kPeriod, InUnit(mode.period, TTerm::kPeriod)));
    figures.push_back(ModeFigure(m, TTerm::kShape, ShapeText(mode)));
  }
  figures.push_back(Figure(TTerm::kBeatPeriod, InUnit(a.modes.beatPeriod, TTerm::kBeatPeriod)));
}

std::optional<double> Centimetres(std::optional<double> metres) {
  if (!metres) return std::nullopt;
  return *metres * 100.0;
}

// Each mode's share of the start, in the terms its kind moves by: a swing's
// amplitude and phase, a growth's cosh and sinh coefficients, a drift's
// start value and speed.
void AddModeStartFigures(std::vector<TFigure>& figures, const TRunAnalysis& a) {
  for (std::size_t m = 0; m < a.modes.modes.size(); ++m) {
    if (!a.modeStarts) {
      figures.push_back(ModeFigure(m, TTerm::kAmplitude, kNone));
      figures.push_back(ModeFigure(m, TTerm::kPhase, kNone));
      continue;
    }
    const TModeStart& start = (*a.modeStarts)[m];
    switch (start.kind) {
      case TModeKind::Growing:
        figures.push_back(ModeFigure(m, TTerm::kCoshCoefficient,
                                     InUnit(Centimetres(start.coshCoefficient), TTerm::kCoshCoefficient)));
        figures.push_back(ModeFigure(m, TTerm::kSinhCoefficient,
                                     InUnit(Centimetres(start.sinhCoefficient), TTerm::kSinhCoefficient)));
        break;
      case TModeKind::Drifting:
        figures.push_back(ModeFigure(m, TTerm::kStartValue, InUnit(start.coordinate * 100.0, TTerm::kStartValue)));
        figures.push_back(ModeFigure(m, TTerm::kDriftSpeed, InUnit(start.rate * 100.0, TTerm::kDriftSpeed)));
        break;
      case TModeKind::Oscillating:
      case TModeKind::Complex:
        figures.push_back(ModeFigure(m, TTerm::kAmplitude, InUnit(Centimetres(start.amplitude), TTerm::kAmplitude)));
        figures.push_back(ModeFigure(m, TTerm::kPhase, InUnit(start.phase, TTerm::kPhase)));
        break;
    }
  }
}

void AddStepFigures(std::vector<TFigure>& figures, const TRunAnalysis& a) {
  const TStepStability& s = a.stability;
  for (std::size_t m = 0; m < s.omegaDt.size(); ++m) {
    figures.push_back(ModeFigure(m, TTerm::kTurnPerStep, InUnit(s.omegaDt[m], TTerm::kTurnPerStep)));
  }
  figures.push_back(Figure(TTerm::kStability, s.stable ? "stable" : "unstable"));
  figures.push_back(Figure(TTerm::kLargestStableStep,
                           s.largestStableStep ? Milliseconds(*s.largestStableStep) : std::string(kNone)));
  for (std::size_t m = 0; m < s.schemePeriod.size(); ++m) {
    figures.push_back(ModeFigure(m, TTerm::kSampledPeriod, InUnit(s.schemePeriod[m], TTerm::kSampledPeriod)));
  }
}

void AddEnergyAndExactFigures(std::vector<TFigure>& figures, const TRunAnalysis& a) {
  figures.push_back(Figure(TTerm::kStartEnergy, InUnit(a.energy.atStart, TTerm::kStartEnergy)));
  const std::optional<double> drift =
      a.energy.largestDrift ? std::optional(*a.energy.largestDrift * 100.0) : std::nullopt;
  figures.push_back(Figure(TTerm::kEnergyDrift, InUnit(drift, TTerm::kEnergyDrift)));
  figures.push_back(Figure(TTerm::kDeviation, InUnit(Centimetres(a.largestDeviation), TTerm::kDeviation)));
}

void AddModeRemarks(std::vector<std::string>& remarks, const TRunAnalysis& a) {
  const TNormalModes& modes = a.modes;
  if (modes.repetition == TRepetition::RepeatedDefective) {
    remarks.emplace_back(
        "The masses have opposite signs (m2 = -m1): the motion has no normal modes, only one shape, and its swing "
        "grows in proportion to the time.");
  } else if (modes.repetition == TRepetition::RepeatedDiagonal) {
    remarks.emplace_back(
        "Without a spring force each pendulum swings on its own at the same frequency: there are no beats.");
  }
  if (modes.modes[0].kind == TModeKind::Complex) {
    remarks.emplace_back("The accelerations per metre \u03bb1 and \u03bb2 are a complex pair: the motion has no normal "
                         "modes.");
  }
  for (std::size_t m = 0; m < modes.modes.size(); ++m) {
    const std::string lambda = "\u03bb" + std::to_string(m + 1);
    if (modes.modes[m].kind == TModeKind::Growing) {
      remarks.push_back(Capitalised(ModeName(m)) + " grows instead of swinging (" + lambda +
                        " > 0): the spring pushes harder than gravity pulls back.");
    } else if (modes.modes[m].kind == TModeKind::Drifting) {
      remarks.push_back(Capitalised(ModeName(m)) + " neither swings nor grows (" + lambda +
                        " = 0): the pendulums drift in its shape.");
    }
  }
}

void AddStepRemarks(std::vector<std::string>& remarks, const TRunParams& p, const TRunAnalysis& a) {
  const TStepStability& s = a.stability;
  if (p.dt == 0.0) {
    remarks.emplace_back("The step is 0 ms: the samples stand still and have no velocities.");
  } else if (s.largestStableStep && !s.stable) {
    const bool fast = s.fastestMode && *s.fastestMode == 1 && a.modes.repetition == TRepetition::Distinct;
    remarks.push_back("The step is longer than the stable limit of " + Milliseconds(*s.largestStableStep) + " for the " +
                      (fast ? "fast mode" : "modes") + ": the samples grow.");
  } else if (!s.largestStableStep && a.modes.modes[0].kind != TModeKind::Complex) {
    remarks.emplace_back("Not every mode swings, so no step keeps the samples bounded.");
  }
}

void AddEnergyRemarks(std::vector<std::string>& remarks, const TRunParams& p, const TRunAnalysis& a) {
  if (p.dt == 0.0) return;
  if (a.energy.atStart && *a.energy.atStart == 0.0) {
    remarks.emplace_back("The start energy is 0 J: there is no drift relative to it.");
  } else if (!a.energy.largestDrift) {
    remarks.emplace_back(
        "The energy grows past the largest number the computer holds (about 1.8 \u00d7 10^308): its drift is not "
        "given.");
  }
}

}  // namespace

std::string FigureNumber(double value) {
  // Four significant digits: enough to compare with a hand calculation,
  // short enough to read at a glance.
  const std::string text = GeneralDecimal(value, 4);
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  const int exponent = std::atoi(text.c_str() + e + 1);
  return text.substr(0, e) + " \u00d7 10^" + std::to_string(exponent);
}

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
  for (const std::string& remark : summary.remarks) text += remark + "\n";
  return text;
}

const std::vector<TGlossaryEntry>& AnalysisGlossary() {
  static const std::vector<TGlossaryEntry> glossary = [] {
    std::vector<TGlossaryEntry> entries;
    for (const TTermText& text : kTerms) {
      entries.push_back({Named(Capitalised(text.words), std::string(text.symbol) + text.suffix), text.unit,
                         text.meaning});
    }
    return entries;
  }();
  return glossary;
}

}  // namespace morvena
