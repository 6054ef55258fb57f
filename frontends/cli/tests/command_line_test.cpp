#include <gtest/gtest.h>

#ifndef MORVENA_TESTS_WITHOUT_PROCESSES
#include <sys/wait.h>
#endif

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/tests/in_process_cli.h"

namespace morvena::cli {
namespace {

using Outcome = testing::TOutcome;
using testing::LinesOf;
using testing::RunCli;

TEST(CommandLineTest, DefaultRunPrintsTheSeriesAsCsv) {
  const Outcome r = RunCli({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = LinesOf(r.out);
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(lines[0], "n,t_s,x1_m,x2_m");
  EXPECT_EQ(lines[1], "0,0,0.05,0");
  // dt * dt * 10 * 0.05 in extended precision is 0.00500000000000000083...,
  // nearer to the double above 0.005 than to 0.005's own double.
  EXPECT_EQ(lines[3], "2,0.2,0.04,0.005000000000000001");
  EXPECT_TRUE(lines[101].starts_with("100,10,0.03072366227")) << lines[101];
}

TEST(CommandLineTest, JsonCarriesParametersTTextCoefficientsAndBothSeries) {
  const Outcome r = RunCli({"--format", "json"});
  EXPECT_EQ(r.status, 0);
  const std::string& json = r.out;
  EXPECT_EQ(LinesOf(json).size(), 1u);
  EXPECT_NE(json.find(R"("params":{"k":10,"l":1,"m1":1,"m2":1,"x1_0":0.05,"x2_0":0,"v1":0,"v2":0,"dt":0.1})"),
            std::string::npos);
  EXPECT_NE(json.find(R"("T":19.8691765315922)"), std::string::npos) << json.substr(0, 200);
  EXPECT_NE(json.find(R"("t_text":"T = 20 s")"), std::string::npos);
  EXPECT_NE(json.find(R"("coefficients":{"a11":-20,"a12":10,"a21":10,"a22":-20})"), std::string::npos);
  EXPECT_NE(json.find(R"("x1":[0.05,0.05,0.04,0.0225,)"), std::string::npos);
  EXPECT_NE(json.find(R"("x2":[0,0,0.005000000000000001,)"), std::string::npos);
}

TEST(CommandLineTest, OptionsTakeTheirValueEitherWayAndMayBeNegative) {
  const Outcome spaced = RunCli({"--x1", "-5", "--m1", "$1F4", "--format", "json"});
  const Outcome joined = RunCli({"--x1=-5", "--m1=500", "--format=json"});
  EXPECT_EQ(spaced.status, 0);
  EXPECT_EQ(spaced.out, joined.out);
  EXPECT_NE(spaced.out.find(R"("m1":0.5,)"), std::string::npos);
  EXPECT_NE(spaced.out.find(R"("x1_0":-0.05,)"), std::string::npos);
}

TEST(CommandLineTest, AFaultingRunReportsItsMessageAndExitsOne) {
  const struct {
    std::vector<std::string_view> args;
    const char* message;
  } cases[] = {
      {{"--l", "0"}, "morvena-cli: Floating point division by zero.\n"},
      {{"--l", "-100", "--m1", "0"}, "morvena-cli: Invalid floating point operation.\n"},
      {{"--k", "0", "--m2", "0", "--format", "json"}, "morvena-cli: Invalid floating point operation.\n"},
      {{"--t", "10000"}, "morvena-cli: Floating point overflow.\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = RunCli(c.args);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(r.out, "") << c.message;
  }
}

TEST(CommandLineTest, UsageErrorsNameTheProblemInOneLineAndExitTwo) {
  const struct {
    std::vector<std::string_view> args;
    const char* named;
  } cases[] = {
      {{"--k", "1.5"}, "--k: '1.5' is not a whole number"},
      {{"--k=42 "}, "--k: '42 ' is not a whole number"},
      {{"--m2="}, "--m2: '' is not a whole number"},
      {{"--t"}, "--t needs a value"},
      {{"--k", "--m1", "5"}, "--k needs a value"},
      {{"--png"}, "--png needs a value"},
      {{"--speed", "3"}, "unknown option '--speed'"},
      {{"x1=5"}, "unexpected argument 'x1=5'"},
      {{"--format", "xml"}, "--format: 'xml' is neither csv nor json"},
      {{"--size", "0x400"}, "--size: '0x400'"},
      {{"--size", "-5x400"}, "--size: '-5x400'"},
      {{"--size", "400x10001"}, "--size: '400x10001'"},
      {{"--size", "400"}, "--size: '400'"},
      {{"--batch", "--png", "a.png"}, "--batch reads its runs from standard input and writes JSON lines; it cannot take --png"},
      {{"--batch", "--format", "csv"}, "it cannot take --format"},
      {{"--k", "5", "--batch"}, "it cannot take --k"},
      {{"--batch", "--size=10x10"}, "it cannot take --size"},
      {{"--help=1"}, "--help takes no value"},
      {{"--batch=yes"}, "--batch takes no value"},
      {{"--k", "99999999999"}, "--k: '99999999999' is out of range"},
      {{"--x1", "-2147483649"}, "--x1: '-2147483649' is out of range"},
      {{"--t", "$1FFFFFFFF"}, "--t: '$1FFFFFFFF' is out of range"},
      {{"--k", "1\n2\x1b[31m"}, "--k: '1\\n2\\x1b[31m' is not a whole number"},
      {{"--format=\r\tx"}, "--format: '\\r\\tx' is neither"},
      // The C1 controls too, in UTF-8 and as single bytes; letters stay.
      {{"--k", "1\xc2\x9b" "2\x9b\xc3\xa9"}, "--k: '1\\u009b2\\x9b\xc3\xa9' is not a whole number"},
      // An option is given once: the second value would silently win.
      {{"--png", "a.png", "--png", "b.png"}, "--png is given more than once"},
      {{"--k", "5", "--k=6"}, "--k is given more than once"},
      {{"-h", "--help"}, "--help is given more than once"},
      {{"--exact", "--png", "a.png", "--exact"}, "--exact is given more than once"},
      // "--" ends the options; the program takes nothing after them.
      {{"--", "--k", "5"}, "unexpected argument '--k'"},
      {{"--k", "5", "--", "-h"}, "unexpected argument '-h'"},
      {{"--", "--"}, "unexpected argument '--'"},
      // Two things on standard output, or two pictures in one file.
      {{"--report", "--png", "-"}, "--png writes to standard output and cannot print --report there too"},
      {{"--svg", "-", "--report"}, "--svg writes to standard output and cannot print --report there too"},
      {{"--png", "/tmp/morvena-twice.png", "--svg", "/tmp/morvena-twice.png"},
       "--png and --svg cannot both write '/tmp/morvena-twice.png'"},
      {{"--png", "/tmp/morvena-twice.png", "--svg", "/tmp/./morvena-twice.png"},
       "--png and --svg cannot both write '/tmp/morvena-twice.png'"},
      {{"--svg", "-", "--ppm", "-"}, "--svg and --ppm cannot both write to standard output"},
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
      // Standard output by another name; node's file system, under which the
      // WebAssembly build runs, does not lead these names to the process's
      // own descriptors, and Windows has no such names.
      {{"--png", "-", "--svg", "/dev/stdout"}, "--png and --svg cannot both write to standard output"},
      {{"--png", "/dev/fd/1", "--svg", "-"}, "--png and --svg cannot both write to standard output"},
      {{"--svg", "-", "--ppm", "/dev/stdout"}, "--svg and --ppm cannot both write to standard output"},
#endif
      {{"--ppm", "-", "--format", "json"}, "--ppm writes to standard output and cannot print --format there too"},
      {{"--png", "/tmp/morvena-twice.ppm", "--ppm", "/tmp/morvena-twice.ppm"},
       "--png and --ppm cannot both write '/tmp/morvena-twice.ppm'"},
  };
  for (const auto& c : cases) {
    const Outcome r = RunCli(c.args);
    EXPECT_EQ(r.status, 2) << c.named;
    EXPECT_EQ(r.out, "") << c.named;
    EXPECT_EQ(LinesOf(r.err).size(), 1u) << r.err;
    EXPECT_TRUE(r.err.starts_with("morvena-cli: ")) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
  }
}

TEST(CommandLineTest, TwoDashesEndTheOptions) {
  const Outcome plain = RunCli({"--format", "json"});
  const Outcome ended = RunCli({"--format", "json", "--"});
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(ended.out, plain.out);
}

TEST(CommandLineTest, VersionPrintsTheProgramsVersion) {
  const Outcome r = RunCli({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("morvena-cli ").append(MORVENA_VERSION).append("\n"));
  EXPECT_EQ(std::string(MORVENA_VERSION).find_first_not_of("0123456789."), std::string::npos);
}

// Whatever bytes a bad line holds, its error line is JSON that any reader
// takes: ASCII or well-formed UTF-8 only, control characters escaped.
TEST(CommandLineTest, BatchErrorLinesAreValidJsonForAnyBytes) {
  const struct {
    std::string line;
    std::string error;
  } cases[] = {
      {"1 2 3 4 5 6 7 8 \xff\xfe", "{\"error\":\"line 1: '\xEF\xBF\xBD\xEF\xBF\xBD' is not a whole number for t.\"}"},
      {"1 2 3 4 5 6 7 8 \xc3\xa9\xc3", "{\"error\":\"line 1: '\xC3\xA9\xEF\xBF\xBD' is not a whole number for t.\"}"},
      {"1 2 3 4 5 6 7 8 \xed\xa0\x80", "{\"error\":\"line 1: '\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD' is not a whole number for t.\"}"},
      {"1 2 3 4 5 6 7 8 a\"\\\x01\x7f", R"({"error":"line 1: 'a\"\\\u0001\u007f' is not a whole number for t."})"},
      {"1 2 3 4 5 6 7 8 99999999999", R"({"error":"line 1: '99999999999' is out of range for t."})"},
  };
  for (const auto& c : cases) {
    const Outcome r = RunCli({"--batch"}, c.line + "\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, c.error + "\n");
  }
}

// A line beyond the bound is one error, and the lines after it still run.
TEST(CommandLineTest, BatchRejectsALineLongerThanTheBound) {
  const std::string run = "10 1000 1000 100 5 0 0 0 100";
  const std::string longLine = run + std::string(kMaxBatchLineBytes, ' ') + "1";
  const std::string justFits = run + std::string(kMaxBatchLineBytes - run.size(), ' ');
  const Outcome r = RunCli({"--batch", "--format=json"}, longLine + "\n" + justFits + "\n" + run);
  EXPECT_EQ(r.status, 2);
  const std::vector<std::string> lines = LinesOf(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"error":"line 1: longer than 4096 bytes."})");
  EXPECT_EQ(lines[1], LinesOf(RunCli({"--format", "json"}).out)[0]);
  EXPECT_EQ(lines[2], lines[1]);
}

TEST(CommandLineTest, HelpPrintsUsageAndExitsZero) {
  const Outcome r = RunCli({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("Usage: morvena-cli")) << r.out;
  EXPECT_NE(r.out.find("--batch"), std::string::npos);
}

TEST(CommandLineTest, BatchWritesOneObjectPerRunAndGoesOnAfterBadLines) {
  const std::string input =
      "10 1000 1000 100 5 0 0 0 100\n"
      "\n"
      "  10\t1000 1000 0 5 0 0 0 100  \n"
      "1 2 3\n"
      "10 1000 1000 100 5 0 0 0 abc\n"
      "10 0 1000 100 5 0 0 0 100\r\n";
  const Outcome r = RunCli({"--batch"}, input);
  EXPECT_EQ(r.status, 2);
  const std::vector<std::string> lines = LinesOf(r.out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], LinesOf(RunCli({"--format", "json"}).out)[0]);
  EXPECT_EQ(lines[1], R"({"error":"line 3: Floating point division by zero."})");
  EXPECT_EQ(lines[2], R"({"error":"line 4: expected 9 whole numbers, found 3."})");
  EXPECT_EQ(lines[3], R"({"error":"line 5: 'abc' is not a whole number for t."})");
  EXPECT_EQ(lines[4], R"({"error":"line 6: Floating point division by zero."})");
  // The status alone would not say why: standard error does, once.
  EXPECT_EQ(r.err, "morvena-cli: 2 lines of the batch are malformed (their error objects say why)\n");
  EXPECT_EQ(RunCli({"--batch"}, "1 2 3\n").err,
            "morvena-cli: 1 line of the batch is malformed (their error objects say why)\n");

  const Outcome good = RunCli({"--batch"}, "10 1000 1000 100 5 0 0 0 100\n");
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.err, "");
  EXPECT_EQ(RunCli({"--batch"}, "").status, 0);
}

// A byte-order mark, which some editors put before a UTF-8 text, is no part
// of the first number; anywhere else it is.
TEST(CommandLineTest, BatchReadsPastAByteOrderMarkAtTheStart) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string run = "10 1000 1000 100 5 0 0 0 100\n";
  const Outcome r = RunCli({"--batch"}, bom + run + run);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, RunCli({"--batch"}, run + run).out);
  const Outcome second = RunCli({"--batch"}, run + bom + run);
  EXPECT_EQ(second.status, 2);
  EXPECT_EQ(LinesOf(second.out)[1], "{\"error\":\"line 2: '" + bom + "10' is not a whole number for k.\"}");
}

#ifndef MORVENA_TESTS_WITHOUT_PROCESSES
// The real program, as a user's shell runs it.
TEST(CommandLineProcessTest, TheProgramExitsWithTheDocumentedStatuses) {
  const struct {
    std::string arguments;
    int status;
  } cases[] = {{"", 0}, {"--l 0", 1}, {"--k", 2}, {"--help", 0}};
  for (const auto& c : cases) {
    const std::string command = std::string(MORVENA_CLI_PATH).append(" ").append(c.arguments).append(" >/dev/null 2>&1");
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << command;
    EXPECT_EQ(WEXITSTATUS(raw), c.status) << command;
  }
}
#endif

}  // namespace
}  // namespace morvena::cli
