// PNG files: what is written reads back pixel for pixel, and a file that
// cannot be written leaves nothing behind and says why in one line.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "canvas/image_canvas.h"
#include "files/file_output.h"
#include "files/tests/scratch_folder.h"
#include "canvas/png/png_reader.h"
#include "canvas/png/png_writer.h"

namespace morvena {
namespace {

namespace fs = std::filesystem;
using testing::TScratchFolder;

// The canvas's PNG bytes written as the programs write them.
void WritePngFile(const TImageCanvas& canvas, const fs::path& path) { WriteOutput(path, EncodePng(canvas), "PNG"); }

TImageCanvas SamplePicture() {
  TImageCanvas canvas(9, 7);
  canvas.SetPenColor(clRed);
  canvas.MoveTo({0, 0});
  canvas.LineTo({9, 7});
  canvas.SetPenColor(clGreen);
  canvas.MoveTo({0, 6});
  canvas.LineTo({9, 6});
  canvas.SetPenColor(0x123456);
  canvas.MoveTo({8, 0});
  canvas.LineTo({8, 4});
  return canvas;
}

TEST(PngTest, ReadsBackTheSamePixels) {
  const TScratchFolder folder("round-trip");
  const TImageCanvas canvas = SamplePicture();
  const fs::path file = folder.Path() / "plot.png";
  WritePngFile(canvas, file);

  const TPngImage image = ReadPng(file);
  EXPECT_EQ(image.width, 9);
  EXPECT_EQ(image.height, 7);
  EXPECT_EQ(image.pixels, std::vector<std::uint32_t>(canvas.Bits(), canvas.Bits() + 9 * 7));
  EXPECT_EQ(image.pixels[6 * 9 + 0], 0xFF008000u);  // clGreen
  EXPECT_EQ(image.pixels[2 * 9 + 8], 0xFF563412u);  // 0x123456 has red 0x56, blue 0x12
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"plot.png"});
}

// A plot is written with a palette of the fewest bits a pixel its colours
// need, a picture of more than 256 colours in full colour; both read back
// exactly.
TEST(PngTest, ReadsBackPicturesOfAnyNumberOfColours) {
  const TScratchFolder folder("colours");
  // The header's bit depth and colour type (3 palette, 2 RGB) for each count.
  const struct {
    int colours;
    int bitDepth;
    int colourType;
  } cases[] = {{1, 1, 3}, {2, 1, 3}, {3, 2, 3}, {5, 4, 3}, {17, 8, 3}, {256, 8, 3}, {257, 8, 2}, {1000, 8, 2}};
  for (const auto& [colours, bitDepth, colourType] : cases) {
    TImageCanvas canvas(40, 30);
    for (int i = 1; i < colours; ++i) {
      canvas.SetPenColor(static_cast<TColor>(i * 0x010305));
      const std::int64_t x = i % 40;
      const std::int64_t y = i / 40;
      canvas.MoveTo({x, y});
      canvas.LineTo({x + 1, y});
    }
    // The signature (8 bytes), then IHDR: length, name, width, height, depth, type.
    const std::string bytes = EncodePng(canvas);
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(bytes[24], bitDepth) << colours << " colours";
    EXPECT_EQ(bytes[25], colourType) << colours << " colours";
    EXPECT_EQ(bytes.find("PLTE") != std::string::npos, colourType == 3) << colours << " colours";

    const fs::path file = folder.Path() / ("plot-" + std::to_string(colours) + ".png");
    WritePngFile(canvas, file);
    EXPECT_EQ(ReadPng(file).pixels, std::vector<std::uint32_t>(canvas.Bits(), canvas.Bits() + 40 * 30))
        << colours << " colours";
  }
}

TEST(PngTest, ReplacesAnExistingFileWhole) {
  const TScratchFolder folder("replace");
  const fs::path file = folder.Path() / "plot.png";
  std::ofstream(file) << "an older file";
  const TImageCanvas canvas = SamplePicture();
  WritePngFile(canvas, file);
  EXPECT_EQ(ReadPng(file).pixels, std::vector<std::uint32_t>(canvas.Bits(), canvas.Bits() + 9 * 7));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"plot.png"});
}

// Each path that cannot be written: the error names it and the reason in one
// line, and the folder holds what it held before.
TEST(PngTest, UnwritablePathThrowsAndLeavesNoFile) {
  const TScratchFolder folder("unwritable");
  fs::create_directory(folder.Path() / "taken");
  struct TBadPath {
    fs::path path;
    std::string reason;
  };
  const TBadPath badPaths[] = {
      {folder.Path() / "missing" / "plot.png", "No such file or directory"},
      {folder.Path() / "taken", "Is a directory"},
      {folder.Path() / "taken" / "", "Is a directory"},
  };
  for (const TBadPath& bad : badPaths) {
    try {
      WritePngFile(SamplePicture(), bad.path);
      ADD_FAILURE() << "no error for " << bad.path;
    } catch (const TFileWriteError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message, "cannot write PNG file \"" + bad.path.string() + "\": " + bad.reason);
      EXPECT_EQ(message.find('\n'), std::string::npos);
    }
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken"});
    EXPECT_TRUE(fs::is_empty(folder.Path() / "taken"));
  }
}

// A write that fails halfway (here: the process may write no file beyond
// 512 bytes) leaves the old file as it was and no partial one.
TEST(PngTest, FailedWriteKeepsTheOldFile) {
  const TScratchFolder folder("halfway");
  const fs::path file = folder.Path() / "plot.png";
  std::ofstream(file) << "an older file";
  TImageCanvas canvas(64, 64);  // a diagonal stripe pattern packs to well over 512 bytes
  for (int i = 0; i < 64; ++i) {
    canvas.SetPenColor(static_cast<TColor>(i * 0x030507));
    canvas.MoveTo({0, i});
    canvas.LineTo({64, i + 64});
  }

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 512;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    WritePngFile(canvas, file);
  } catch (const TFileWriteError& error) {
    message = error.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedSignal);

  EXPECT_EQ(message, "cannot write PNG file \"" + file.string() + "\": File too large");
  std::ifstream stream(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), "an older file");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"plot.png"});
}

TEST(PngTest, ReadingAMissingFileThrows) {
  EXPECT_THROW(ReadPng("/nonexistent-morvena/plot.png"), std::runtime_error);
}

}  // namespace
}  // namespace morvena
