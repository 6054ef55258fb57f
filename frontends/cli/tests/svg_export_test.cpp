// morvena-cli --svg, beside --png, and pictures written to standard output.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/image_canvas.h"
#include "canvas/png/png_reader.h"
#include "canvas/png/png_writer.h"
#include "canvas/svg_canvas.h"
#include "cli/command_line.h"
#include "cli/tests/scratch_folder_test.h"
#include "run/tests/field_texts.h"
#include "run/run_pipeline.h"

namespace morvena::cli {
namespace {

namespace fs = std::filesystem;

using morvena::testing::DefaultsWith;
using testing::ContentsOf;

// The run drawn from start-up on a fresh canvas of the given kind.
template <typename TSurface>
TSurface Drawn(const TFieldTexts& texts, int width, int height) {
  TSurface canvas(width, height);
  Unit2 plot(TSurfaceSize{width, height});
  RunAndDraw(texts, plot, canvas);
  return canvas;
}

using SvgExportTest = testing::TScratchFolderTest;

TEST_F(SvgExportTest, WritesTheVectorPictureOfTheRunBesideThePngAtTheSameSize) {
  const std::string svg = (folder_ / "plot.svg").string();
  EXPECT_EQ(Cli({"--svg", svg}), 0) << err_;
  EXPECT_EQ(out_, "");
  EXPECT_EQ(ContentsOf(svg), Drawn<TSvgCanvas>(InitialFieldTexts(), 400, 400).Document());

  const std::string png = (folder_ / "plot.png").string();
  const TFieldTexts texts = DefaultsWith(TField::x2, "-3");
  EXPECT_EQ(Cli({"--svg=" + svg, "--x2", "-3", "--png", png, "--size", "250x180"}), 0) << err_;
  EXPECT_EQ(out_, "");
  EXPECT_EQ(ContentsOf(svg), Drawn<TSvgCanvas>(texts, 250, 180).Document());
  EXPECT_EQ(ContentsOf(png), EncodePng(Drawn<TImageCanvas>(texts, 250, 180)));
}

TEST_F(SvgExportTest, APictureToStandardOutputIsAllThatIsPrinted) {
  const TFieldTexts texts = DefaultsWith(TField::k, "20");
  const std::string svg = Drawn<TSvgCanvas>(texts, 300, 200).Document();
  const std::string png = EncodePng(Drawn<TImageCanvas>(texts, 300, 200));
  EXPECT_EQ(Cli({"--svg", "-", "--k", "20", "--size", "300x200"}), 0) << err_;
  EXPECT_EQ(out_, svg);
  EXPECT_EQ(Cli({"--png", "-", "--k", "20", "--size", "300x200"}), 0) << err_;
  EXPECT_EQ(out_, png);
  // The other picture may still go to a file.
  const fs::path file = folder_ / "plot.svg";
  EXPECT_EQ(Cli({"--png=-", "--svg", file.string(), "--k", "20", "--size", "300x200"}), 0) << err_;
  EXPECT_EQ(out_, png);
  EXPECT_EQ(ContentsOf(file), svg);
  EXPECT_EQ(err_, "");
}

TEST_F(SvgExportTest, AFaultingRunWritesNeitherPicture) {
  const std::string svg = (folder_ / "plot.svg").string();
  const std::string png = (folder_ / "plot.png").string();
  // In the model, and in the red trace.
  EXPECT_EQ(Cli({"--svg", svg, "--png", png, "--l", "0"}), 1);
  EXPECT_EQ(err_, "morvena-cli: Floating point division by zero.\n");
  EXPECT_EQ(Cli({"--svg", svg, "--png", png, "--t", "1000"}), 1);
  EXPECT_EQ(err_, "morvena-cli: Invalid floating point operation.\n");
  EXPECT_EQ(Cli({"--svg", "-", "--t", "1000"}), 1);
  EXPECT_EQ(out_, "");
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(SvgExportTest, AnUnwritablePathIsOneLineAndExitStatusTwo) {
  for (const fs::path& path : {folder_ / "missing" / "plot.svg", folder_}) {
    EXPECT_EQ(Cli({"--svg", path.string()}), 2) << path;
    EXPECT_EQ(err_, "morvena-cli: cannot write SVG file \"" + path.string() + "\": " +
                        (path == folder_ ? "Is a directory" : "No such file or directory") + "\n");
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(SvgExportTest, ConflictingPictureOptionsAreUsageErrors) {
  const struct {
    std::vector<std::string_view> args;
    const char* message;
  } cases[] = {
      {{"--svg", "-", "--png", "-"}, "--png and --svg cannot both write to standard output"},
      {{"--svg", "-", "--format", "csv"}, "--svg writes to standard output and cannot print --format there too"},
      {{"--format=json", "--png=-"}, "--png writes to standard output and cannot print --format there too"},
      {{"--batch", "--svg", "plot.svg"}, "--batch reads its runs from standard input and writes JSON lines; it cannot take --svg"},
      {{"--svg="}, "--svg needs a file name"},
      {{"--svg"}, "--svg needs a value"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cli(c.args), 2) << c.message;
    EXPECT_EQ(err_, std::string("morvena-cli: ") + c.message + " (see morvena-cli --help)\n");
    EXPECT_EQ(out_, "");
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
}  // namespace morvena::cli
