// --analysis, --report and --exact of morvena-cli, read back the way a
// program that consumes the output would read them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/tests/in_process_cli.h"

namespace morvena::cli {
namespace {

using testing::LinesOf;
using testing::RunCli;
using testing::TOutcome;

TEST(AnalysisCliTest, JsonCarriesEveryNamedFigureOfTheDefaultRun) {
  const TOutcome r = RunCli({"--analysis", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json a = nlohmann::json::parse(r.out).at("analysis");

  ASSERT_EQ(a.at("modes").size(), 2u);
  const auto& slow = a["modes"][0];
  EXPECT_DOUBLE_EQ(slow.at("lambda_re").get<double>(), -10.0);
  EXPECT_EQ(slow.at("lambda_im").get<double>(), 0.0);
  EXPECT_NEAR(slow.at("omega_rad_s").get<double>(), 3.1622776601683795, 1e-15);
  EXPECT_NEAR(slow.at("period_s").get<double>(), 1.9869176531592203, 1e-14);
  EXPECT_EQ(slow.at("shape"), nlohmann::json::parse("[1,1]"));
  EXPECT_EQ(a["modes"][1].at("shape"), nlohmann::json::parse("[1,-1]"));
  // x1 = 5 cm is half of each mode: 2.5 cm of each, both at phase 0.
  for (const auto& mode : a["modes"]) {
    EXPECT_DOUBLE_EQ(mode.at("amplitude_m").get<double>(), 0.025);
    EXPECT_EQ(mode.at("phase_rad").get<double>(), 0.0);
    EXPECT_TRUE(mode.at("cosh_coefficient_m").is_null());
    EXPECT_TRUE(mode.at("constant_term_m").is_null());
  }
  EXPECT_NEAR(a.at("beat_period_s").get<double>(), 2.71418, 1e-5);
  EXPECT_EQ(a.at("stable"), true);
  EXPECT_NEAR(a.at("omega_dt_max").get<double>(), 0.547723, 1e-6);
  EXPECT_NEAR(a.at("largest_stable_step_s").get<double>(), 0.365148, 1e-6);
  EXPECT_EQ(a.at("scheme_period_s").size(), 2u);
  EXPECT_DOUBLE_EQ(a.at("energy_0_J").get<double>(), 0.025);
  EXPECT_EQ(a.at("energy_J").size(), 99u);
  EXPECT_GT(a.at("energy_drift").get<double>(), 0.0);
  EXPECT_EQ(a.at("exact").at("x1").size(), 101u);
  EXPECT_EQ(a.at("exact").at("x2").size(), 101u);
  EXPECT_EQ(a["exact"]["x1"][0].get<double>(), 0.05);
  EXPECT_GT(a.at("max_error_m").get<double>(), 0.0);
}

TEST(AnalysisCliTest, FiguresThatDoNotExistAreNullAndTheOutputStaysValidJson) {
  struct TCase {
    std::vector<std::string_view> args;
    const char* nullPath;  // a JSON pointer into "analysis" that must be null
  };
  const std::vector<TCase> cases = {
      // a growing mode: no frequency, no stable step
      {{"--k", "-20"}, "/modes/0/omega_rad_s"},
      {{"--k", "-20"}, "/largest_stable_step_s"},
      // m2 = -m1: the second mode has no shape of its own, and there is no beat
      {{"--m2", "-1000"}, "/modes/1/shape"},
      {{"--m2", "-1000"}, "/beat_period_s"},
      // and the motion is no sum of modes
      {{"--m2", "-1000"}, "/modes/0/amplitude_m"},
      // a growing mode has cosh and sinh terms, no amplitude; a swing of
      // amplitude 0 (x2 = -x1 is all growing mode) has no phase
      {{"--k", "-20"}, "/modes/0/amplitude_m"},
      {{"--k", "-20", "--x2", "-5"}, "/modes/1/phase_rad"},
      // a step beyond the limit: the fast mode has no scheme period
      {{"--t", "366"}, "/scheme_period_s/1"},
      // samples of some 1e261 m: their energy leaves the double range
      {{"--k", "2147483647", "--m1", "1000000", "--m2", "1000000", "--l", "1", "--x1", "1", "--t", "1"},
       "/energy_J/98"},
      {{"--k", "2147483647", "--m1", "1000000", "--m2", "1000000", "--l", "1", "--x1", "1", "--t", "1"},
       "/energy_drift"},
      // nothing moves: no drift relative to a start energy of 0
      {{"--x1", "0"}, "/energy_drift"},
  };
  for (const TCase& c : cases) {
    std::vector<std::string_view> args = c.args;
    args.insert(args.end(), {"--analysis", "--format", "json"});
    const TOutcome r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json a = nlohmann::json::parse(r.out).at("analysis");
    EXPECT_TRUE(a.at(nlohmann::json::json_pointer(c.nullPath)).is_null()) << c.nullPath << " for " << c.args[1];
  }
}

TEST(AnalysisCliTest, BatchLinesCarryTheAnalysisAndFaultsStayErrors) {
  const TOutcome r = RunCli({"--batch", "--analysis"},
                            "10 1000 1000 100 5 0 0 0 100\n10 0 1000 100 5 0 0 0 100\n10 1000 -1000 100 5 0 0 0 100\n");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = LinesOf(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(nlohmann::json::parse(lines[0]).at("analysis").at("stable"), true);
  EXPECT_EQ(nlohmann::json::parse(lines[1]).at("error"), "line 2: Floating point division by zero.");
  const nlohmann::json defective = nlohmann::json::parse(lines[2]).at("analysis");
  EXPECT_EQ(defective["modes"][0]["lambda_re"], defective["modes"][1]["lambda_re"]);

  const TOutcome plain = RunCli({"--batch"}, "10 1000 1000 100 5 0 0 0 100\n");
  EXPECT_FALSE(nlohmann::json::parse(plain.out).contains("analysis"));
}

TEST(AnalysisCliTest, CsvGainsExactAndEnergyColumns) {
  const TOutcome r = RunCli({"--analysis"});
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> lines = LinesOf(r.out);
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(lines[0], "n,t_s,x1_m,x2_m,x1_exact_m,x2_exact_m,energy_J");
  EXPECT_EQ(lines[1], "0,0,0.05,0,0.05,0,");
  EXPECT_TRUE(lines[2].starts_with("1,0.1,0.05,0,0.0451031995119")) << lines[2];
  EXPECT_TRUE(lines[2].ends_with(",0.026562500000000003")) << lines[2];
  EXPECT_TRUE(lines[101].ends_with(",")) << lines[101];
  // Without --analysis the CSV is as before.
  EXPECT_EQ(LinesOf(RunCli({}).out)[0], "n,t_s,x1_m,x2_m");
}

TEST(AnalysisCliTest, ReportSaysTheFiguresWithUnitsAndTheSpecialCasesInWords) {
  const TOutcome r = RunCli({"--report"});
  ASSERT_EQ(r.status, 0);
  // The analysis table's lines, "name: value", in its words.
  EXPECT_NE(r.out.find("Largest stable step \u0394tmax: 365.1 ms\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Beat period Tb: 2.714 s\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Mode 1 amplitude A1: 2.5 cm\nMode 1 phase \u03c61: 0 rad\nMode 2 amplitude A2: 2.5 cm\n"
                       "Mode 2 phase \u03c62: 0 rad\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Start energy E0: 0.025 J\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Largest deviation from the exact solution \u0394x: 1.136 cm\n"), std::string::npos) << r.out;

  // The remarks are the windows' sentences, word for word.
  const TOutcome tooLong = RunCli({"--report", "--t", "366"});
  EXPECT_NE(tooLong.out.find("\nThe step is longer than the stable limit of 365.1 ms for the fast mode: the samples "
                             "grow.\n"),
            std::string::npos)
      << tooLong.out;
  const TOutcome opposite = RunCli({"--report", "--m2", "-1000"});
  EXPECT_NE(opposite.out.find("\nThe masses have opposite signs (m2 = -m1): the motion has no normal modes"),
            std::string::npos)
      << opposite.out;

  // A run that faults reports the fault, as without --report.
  const TOutcome fault = RunCli({"--report", "--l", "0"});
  EXPECT_EQ(fault.status, 1);
  EXPECT_EQ(fault.out, "");
}

TEST(AnalysisCliTest, CombinationsThatCannotBeCarriedOutAreUsageErrors) {
  for (const std::vector<std::string_view>& args :
       {std::vector<std::string_view>{"--exact"}, {"--report", "--batch"}, {"--report", "--format", "json"}}) {
    const TOutcome r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_NE(r.err.find("morvena-cli: --"), std::string::npos) << r.err;
  }
  EXPECT_NE(RunCli({"--help"}).out.find("--analysis"), std::string::npos);
}

}  // namespace
}  // namespace morvena::cli
