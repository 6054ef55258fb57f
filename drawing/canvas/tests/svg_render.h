#pragma once
// Looking at an SVG document the way a user's program would: parsed by an
// XML parser and rendered to pixels by a vector renderer (xmllint from
// libxml2-utils, rsvg-convert from librsvg2-bin), for tests that hold it
// against the pixel canvas.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "canvas/image_canvas.h"
#include "canvas/png/png_reader.h"

namespace morvena::testing {

class TSvgRenderer {
 public:
  TSvgRenderer()
      : folder_(std::filesystem::temp_directory_path() / ("morvena-svg-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
  }
  ~TSvgRenderer() { std::filesystem::remove_all(folder_); }
  TSvgRenderer(const TSvgRenderer&) = delete;
  TSvgRenderer& operator=(const TSvgRenderer&) = delete;

  // Whether the document is well-formed XML.
  bool Parses(const std::string& document) const {
    Save(document);
    return Run("xmllint --noout " + Quoted(SvgPath()));
  }

  // The document rendered at its own size; nullopt when the renderer fails.
  std::optional<TPngImage> Render(const std::string& document) const {
    Save(document);
    const std::filesystem::path png = folder_ / "picture.png";
    if (!Run("rsvg-convert -o " + Quoted(png) + " " + Quoted(SvgPath()))) {
      return std::nullopt;
    }
    return ReadPng(png);
  }

 private:
  std::filesystem::path SvgPath() const { return folder_ / "picture.svg"; }
  void Save(const std::string& document) const { std::ofstream(SvgPath(), std::ios::binary) << document; }
  static std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }
  static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

  std::filesystem::path folder_;
};

struct TRgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

inline TRgb RgbAt(const TPngImage& image, int x, int y) {
  const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y * image.width + x)];
  return {static_cast<int>((pixel >> 16) & 0xFFu), static_cast<int>((pixel >> 8) & 0xFFu),
          static_cast<int>(pixel & 0xFFu)};
}

inline TRgb RgbAt(const TImageCanvas& canvas, int x, int y) {
  const TColor color = canvas.PixelAt(x, y);
  return {static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
          static_cast<int>((color >> 16) & 0xFFu)};
}

using TPixelTest = std::function<bool(TRgb)>;

// The first pixel (x, y) of `from` that passes `wanted` while no pixel of
// `near` within one pixel of it (across, down or diagonally) passes
// `counterpart`; nullopt when there is none.
template <typename TFrom, typename TNear>
std::optional<std::pair<int, int>> FirstLoneMatch(const TFrom& from, const TPixelTest& wanted, const TNear& near,
                                                   const TPixelTest& counterpart, int width, int height) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!wanted(RgbAt(from, x, y))) {
        continue;
      }
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          found = nx >= 0 && ny >= 0 && nx < width && ny < height && counterpart(RgbAt(near, nx, ny));
        }
      }
      if (!found) {
        return std::pair{x, y};
      }
    }
  }
  return std::nullopt;
}

}  // namespace morvena::testing
