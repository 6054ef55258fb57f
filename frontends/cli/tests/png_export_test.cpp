#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/image_canvas.h"
#include "canvas/png/png_reader.h"
#include "cli/command_line.h"
#include "cli/tests/scratch_folder_test.h"
#include "run/run_pipeline.h"

namespace morvena::cli {
namespace {

namespace fs = std::filesystem;

class PngExportTest : public testing::TScratchFolderTest {
 protected:
  // What the window's surface shows after the same run from start-up.
  static TPngImage WindowPicture(const TFieldTexts& texts, int width, int height) {
    TImageCanvas canvas(width, height);
    Unit2 plot(TSurfaceSize{width, height});
    RunAndDraw(texts, plot, canvas);
    return {width, height, std::vector<std::uint32_t>(canvas.Bits(), canvas.Bits() + width * height)};
  }
};

TEST_F(PngExportTest, WritesThePixelsTheWindowShows) {
  const std::string path = (folder_ / "plot.png").string();
  EXPECT_EQ(Cli({"--png", path}), 0) << err_;
  EXPECT_EQ(out_, "");
  EXPECT_EQ(ReadPng(path), WindowPicture(InitialFieldTexts(), 400, 400));

  TFieldTexts texts = InitialFieldTexts();
  texts[static_cast<std::size_t>(TField::x2)] = "-3";
  EXPECT_EQ(Cli({"--png=" + path, "--x2", "-3", "--size", "250x180"}), 0) << err_;
  EXPECT_EQ(ReadPng(path), WindowPicture(texts, 250, 180));
}

// The uncompressed picture is the same pixels: what a build without a PNG
// encoder writes, compared with this build's PNG.
TEST_F(PngExportTest, ThePpmHoldsThePngsPixels) {
  const std::string png = (folder_ / "plot.png").string();
  const std::string ppm = (folder_ / "plot.ppm").string();
  EXPECT_EQ(Cli({"--png", png, "--ppm", ppm, "--x2", "-3", "--size", "250x180", "--exact"}), 0) << err_;
  std::ifstream file(ppm, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string header = "P6\n250 180\n255\n";
  ASSERT_EQ(bytes.size(), header.size() + 3 * 250 * 180);
  ASSERT_EQ(bytes.substr(0, header.size()), header);
  TPngImage fromPpm{250, 180, {}};
  for (std::size_t at = header.size(); at < bytes.size(); at += 3) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    fromPpm.pixels.push_back(0xFF000000u | byte(at) << 16 | byte(at + 1) << 8 | byte(at + 2));
  }
  EXPECT_EQ(fromPpm, ReadPng(png));
}

TEST_F(PngExportTest, ExactDrawsTheExactSolutionUnderTheTracesAndOnlyThen) {
  const std::string path = (folder_ / "plot.png").string();
  EXPECT_EQ(Cli({"--png", path, "--exact", "--t", "366"}), 0) << err_;
  TFieldTexts texts = InitialFieldTexts();
  texts[static_cast<std::size_t>(TField::t)] = "366";
  TImageCanvas canvas(400, 400);
  Unit2 plot(TSurfaceSize{400, 400});
  DrawRun(ComputeRun(texts), plot, canvas, TDrawOptions{.exactSolution = true});
  const TPngImage withExact = ReadPng(path);
  EXPECT_EQ(withExact, (TPngImage{400, 400, std::vector<std::uint32_t>(canvas.Bits(), canvas.Bits() + 400 * 400)}));
  EXPECT_NE(withExact, WindowPicture(texts, 400, 400));
}

TEST_F(PngExportTest, PrintsTheSeriesTooWhenAFormatIsAsked) {
  const std::string path = (folder_ / "plot.png").string();
  EXPECT_EQ(Cli({"--png", path, "--format", "csv"}), 0) << err_;
  EXPECT_TRUE(out_.starts_with("n,t_s,x1_m,x2_m\n")) << out_;
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(PngExportTest, AFaultingRunWritesNoFile) {
  const std::string path = (folder_ / "plot.png").string();
  // In the model, and in the red trace.
  EXPECT_EQ(Cli({"--png", path, "--l", "0"}), 1);
  EXPECT_EQ(err_, "morvena-cli: Floating point division by zero.\n");
  EXPECT_EQ(Cli({"--png", path, "--t", "1000"}), 1);  // the red trace leaves the 64-bit pixel range
  EXPECT_EQ(err_, "morvena-cli: Invalid floating point operation.\n");
  EXPECT_TRUE(FolderIsEmpty());
}

// The model completed, so the data asked for is printed whole; the picture,
// whose drawing faulted, is not written.
TEST_F(PngExportTest, ADrawingFaultStillPrintsTheDataButWritesNoFile) {
  const std::string path = (folder_ / "plot.png").string();
  for (const std::string_view format : {"csv", "json"}) {
    EXPECT_EQ(Cli({"--png", path, "--t", "1000", "--format", format}), 1);
    std::ostringstream data;
    EXPECT_EQ(RunCommandLine({"--t", "1000", "--format", format}, *std::make_unique<std::istringstream>(), data,
                             *std::make_unique<std::ostringstream>()),
              0);
    EXPECT_EQ(out_, data.str());
    EXPECT_EQ(err_, "morvena-cli: Invalid floating point operation.\n");
  }
  EXPECT_TRUE(FolderIsEmpty());
}

TEST_F(PngExportTest, AnUnwritablePathIsOneLineAndExitStatusTwo) {
  for (const fs::path& path : {folder_ / "missing" / "plot.png", folder_}) {
    EXPECT_EQ(Cli({"--png", path.string()}), 2) << path;
    EXPECT_NE(err_.find(path.string()), std::string::npos) << err_;
    EXPECT_EQ(err_.find('\n'), err_.size() - 1) << err_;
    EXPECT_TRUE(err_.starts_with("morvena-cli: ")) << err_;
  }
  EXPECT_TRUE(FolderIsEmpty());
}

}  // namespace
}  // namespace morvena::cli
