// Where morvena-cli's pictures may go, in every build: a temporary name no
// other run takes, and, under node, a plain refusal of what the WebAssembly
// build cannot write as the native one does.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/tests/scratch_folder_test.h"

namespace morvena::cli {
namespace {

namespace fs = std::filesystem;
using OutputFilesTest = testing::TScratchFolderTest;

// Temporary files that other runs left (a run ended by a signal no handler
// saw), under the names this process would take were the process id all
// that set them apart: under node every process has the same one.
TEST_F(OutputFilesTest, LeftoverTemporariesOfOtherRunsDoNotStopAWrite) {
  for (int n = 0; n < 300; ++n) {
    std::ofstream(folder_ / (".morvena-" + std::to_string(::getpid()) + "-" + std::to_string(n))) << "leftover";
  }
  const std::string plot = (folder_ / "plot.svg").string();
  EXPECT_EQ(Cli({"--svg", plot}), 0) << err_;
  EXPECT_TRUE(testing::ContentsOf(plot).starts_with("<?xml")) << err_;
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 301);
}

// Two pictures of one set, each renamed over its file, and no temporary
// left: under node, one folder descriptor duplicated for both and closed
// once had closed both, and the second rename failed.
TEST_F(OutputFilesTest, TwoPicturesAreBothPlacedAndNoTemporaryStays) {
  const std::string svg = (folder_ / "plot.svg").string();
  const std::string ppm = (folder_ / "plot.ppm").string();
  EXPECT_EQ(Cli({"--svg", svg, "--ppm", ppm}), 0) << err_;
  EXPECT_TRUE(testing::ContentsOf(svg).starts_with("<?xml"));
  EXPECT_TRUE(testing::ContentsOf(ppm).starts_with("P6\n"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 2);
}

#ifdef __EMSCRIPTEN__
// Under node the program's descriptors are node's emulation: a descriptor's
// name other than standard output's (which is written through it, as
// node_process_test.sh shows from a shell) leads to whatever node's own
// descriptor of that number is open on, which the program would replace; a
// named pipe is waited on and a pipe or device seeked in. Each is refused
// in one line, and a regular file is still written. (A named pipe cannot be
// made from inside node's file system: node_process_test.sh refuses one.)
TEST_F(OutputFilesTest, WhatNodeCannotWriteIsRefusedInOneLine) {
  fs::create_symlink("/dev/fd/7", folder_ / "link");
  const std::string descriptor = "a descriptor's name, which this build cannot follow (\"-\" is standard output)";
  const std::string device = "a pipe or device, which this build cannot write (\"-\" is standard output)";
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {"/dev/fd/7", descriptor},
      {"/proc/self/fd/7", descriptor},
      {(folder_ / "link").string(), descriptor},
      {"/dev/null", device},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cli({"--format", "csv", "--svg", c.path}), 2) << c.path;
    EXPECT_EQ(err_, "morvena-cli: cannot write SVG file \"" + c.path + "\": " + c.reason + "\n");
  }
  EXPECT_EQ(Cli({"--ppm", (folder_ / "plot.ppm").string()}), 0) << err_;
  EXPECT_TRUE(testing::ContentsOf(folder_ / "plot.ppm").starts_with("P6\n"));
}

// --help lists only what this build does: no --png, and the refusals.
TEST(NodeHelpTest, HelpListsOnlyWhatThisBuildHonours) {
  const testing::TOutcome r = testing::RunCli({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("--png"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("--ppm FILE"), std::string::npos);
  EXPECT_NE(r.out.find("refuses pipes, devices and descriptors' names"), std::string::npos);
}
#endif

}  // namespace
}  // namespace morvena::cli
