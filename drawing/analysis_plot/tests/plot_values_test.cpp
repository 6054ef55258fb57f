// What the energy drift, deviation and energy shares plots draw: their values
// at every sample, held to the figures morvena-cli prints for the same run
// (the JSON's energies, samples and exact solution) and, on the window's
// first run, to values worked by hand.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <ostream>

#include "analysis_plot/analysis_plots.h"
#include "analysis/run_analysis.h"
#include "output/analysis_output.h"
#include "run/run_pipeline.h"
#include "run/tests/field_texts.h"

namespace morvena {
namespace {

using testing::DefaultsWith;

struct TPlotRun {
  const char* name;
  TFieldTexts fields;
};

void PrintTo(const TPlotRun& run, std::ostream* out) { *out << run.name; }

const TPlotRun kPlotRuns[] = {
    {"FirstRun", InitialFieldTexts()},
    {"UnequalMasses", DefaultsWith(TField::m2, "3000")},
    {"BeyondTheStableLimit", DefaultsWith(TField::t, "366")},
    {"GrowingMode", DefaultsWith(TField::k, "-20")},
    {"OppositeMasses", DefaultsWith(TField::m2, "-1000")},
};

// A run, its analysis, and the JSON morvena-cli prints for both.
struct TPrintedRun {
  TRunResult run;
  TRunAnalysis analysis;
  nlohmann::json json;
};

TPrintedRun Printed(const TFieldTexts& fields) {
  TPrintedRun printed{ComputeRun(fields), {}, {}};
  printed.analysis = AnalyseRun(printed.run.params, printed.run.simulation);
  printed.json = nlohmann::json::parse(
      output::JsonWithAnalysis(printed.run.params, printed.run.simulation, printed.analysis));
  return printed;
}

double Close(double expected) { return 1e-13 * std::max(1.0, std::fabs(expected)); }

class PlotValues : public ::testing::TestWithParam<TPlotRun> {};

TEST_P(PlotValues, EnergyDriftIsThePerCentOfTheStartEnergyAtSamplesOneTo99) {
  const TPrintedRun p = Printed(GetParam().fields);
  const TPlotLine line = EnergyDriftLine(p.run, p.analysis);
  const nlohmann::json& analysis = p.json["analysis"];
  const double start = analysis["energy_0_J"];
  const double dt = p.json["params"]["dt"];
  ASSERT_EQ(line.times.size(), 99u);
  ASSERT_EQ(line.values.size(), 99u);
  EXPECT_EQ(line.color, kFirstTraceColor);
  for (std::size_t i = 0; i < 99; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(line.times[i], static_cast<double>(i + 1) * dt);
    const nlohmann::json& energy = analysis["energy_J"][i];
    ASSERT_EQ(line.values[i].has_value(), !energy.is_null());
    if (energy.is_null()) continue;
    const double expected = 100.0 * (energy.get<double>() / start - 1.0);
    EXPECT_NEAR(*line.values[i], expected, Close(expected));
  }
}

TEST_P(PlotValues, DeviationIsTheSampleLessTheExactSolutionInCentimetres) {
  const TPrintedRun p = Printed(GetParam().fields);
  const std::vector<TPlotLine> lines = DeviationLines(p.run, p.analysis);
  const double dt = p.json["params"]["dt"];
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].color, kFirstTraceColor);
  EXPECT_EQ(lines[1].color, kSecondTraceColor);
  for (std::size_t m = 0; m < 2; ++m) {
    const char* pendulum = m == 0 ? "x1" : "x2";
    ASSERT_EQ(lines[m].values.size(), 101u);
    for (std::size_t n = 0; n < 101; ++n) {
      SCOPED_TRACE(std::string(pendulum) + " at " + std::to_string(n));
      EXPECT_EQ(lines[m].times[n], static_cast<double>(n) * dt);
      const double expected =
          100.0 * (p.json[pendulum][n].get<double>() - p.json["analysis"]["exact"][pendulum][n].get<double>());
      EXPECT_NEAR(*lines[m].values[n], expected, Close(expected));
    }
  }
}

TEST_P(PlotValues, EnergySharesAreEachPendulumsOwnAndTheSpringsAtSamplesOneTo99) {
  const TPrintedRun p = Printed(GetParam().fields);
  const std::vector<TPlotLine> lines = EnergySharesLines(p.run);
  const nlohmann::json& params = p.json["params"];
  const double dt = params["dt"], l = params["l"], k = params["k"];
  const double m1 = params["m1"], m2 = params["m2"];
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].color, kSpringTraceColor);
  EXPECT_EQ(lines[1].color, kSecondTraceColor);
  EXPECT_EQ(lines[2].color, kFirstTraceColor);
  const auto x = [&p](const char* pendulum, std::size_t n) { return p.json[pendulum][n].get<double>(); };
  for (std::size_t n = 1; n < 100; ++n) {
    SCOPED_TRACE(n);
    const double v1 = (x("x1", n + 1) - x("x1", n - 1)) / (2.0 * dt);
    const double v2 = (x("x2", n + 1) - x("x2", n - 1)) / (2.0 * dt);
    const double stretch = x("x1", n) - x("x2", n);
    const double expected[3] = {0.5 * (k / l) * stretch * stretch,
                                0.5 * m2 * v2 * v2 + 0.5 * (10.0 / l) * m2 * x("x2", n) * x("x2", n),
                                0.5 * m1 * v1 * v1 + 0.5 * (10.0 / l) * m1 * x("x1", n) * x("x1", n)};
    for (std::size_t line = 0; line < 3; ++line) {
      EXPECT_EQ(lines[line].times[n - 1], static_cast<double>(n) * dt);
      ASSERT_TRUE(lines[line].values[n - 1]);
      EXPECT_NEAR(*lines[line].values[n - 1], expected[line], 1e-12 * std::max(1e-3, std::fabs(expected[line])));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, PlotValues, ::testing::ValuesIn(kPlotRuns),
                         [](const auto& test) { return std::string(test.param.name); });

// The window's first run at its first samples, worked by hand: x1 = 0.05,
// 0.05, 0.04 m and x2 = 0, 0, 0.005 m, so at t = 0.1 s v1 = -0.05 m/s, v2 =
// 0.025 m/s. The first pendulum's own energy is 1/2 0.05^2 + 1/2 10 0.05^2 =
// 0.01375 J, the second's 1/2 0.025^2 = 0.0003125 J, the spring's 1/2 10
// 0.05^2 = 0.0125 J; 0.0265625 J in all, 6.25 % over the start's 0.025 J.
// The exact solution is 0.025 (cos(sqrt(10) t) + cos(sqrt(30) t)) for x1, so
// the first sample is ahead of it.
TEST(PlotValues, TheFirstRunByHand) {
  const TPrintedRun p = Printed(InitialFieldTexts());
  EXPECT_NEAR(*EnergyDriftLine(p.run, p.analysis).values[0], 6.25, 1e-12);
  const std::vector<TPlotLine> shares = EnergySharesLines(p.run);
  EXPECT_NEAR(*shares[0].values[0], 0.0125, 1e-15);
  EXPECT_NEAR(*shares[1].values[0], 0.0003125, 1e-15);
  EXPECT_NEAR(*shares[2].values[0], 0.01375, 1e-15);
  const std::vector<TPlotLine> deviation = DeviationLines(p.run, p.analysis);
  EXPECT_EQ(*deviation[0].values[0], 0.0);
  const double exact = 0.025 * (std::cos(std::sqrt(10.0) * 0.1) + std::cos(std::sqrt(30.0) * 0.1));
  EXPECT_NEAR(*deviation[0].values[1], 100.0 * (0.05 - exact), 1e-12);
  EXPECT_GT(*deviation[0].values[1], 0.48);
}

}  // namespace
}  // namespace morvena
