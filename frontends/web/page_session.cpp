#include "web/page_session.h"

#include <cstddef>

#include "plot/fresh_surface.h"

namespace morvena {
namespace {

// A canvas's pixels as an HTML canvas's image data holds them: red, green,
// blue and alpha bytes, row after row from the top.
void ToRgba(const TImageCanvas& canvas, std::vector<std::uint8_t>& rgba) {
  const std::size_t count = static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height());
  rgba.resize(4 * count);
  const std::uint32_t* bits = canvas.Bits();
  for (std::size_t i = 0; i < count; ++i) {
    // Each pixel is 0xAARRGGBB in a native word.
    rgba[4 * i] = static_cast<std::uint8_t>(bits[i] >> 16);
    rgba[4 * i + 1] = static_cast<std::uint8_t>(bits[i] >> 8);
    rgba[4 * i + 2] = static_cast<std::uint8_t>(bits[i]);
    rgba[4 * i + 3] = static_cast<std::uint8_t>(bits[i] >> 24);
  }
}

}  // namespace

TPageSession::TPageSession()
    : canvas_(kSurfaceSide, kSurfaceSide),
      plot_([] { return TSurfaceSize{kSurfaceSide, kSurfaceSide}; }),
      presses_(plot_, canvas_, TSurfaceSize{kSurfaceSide, kSurfaceSide}),
      analysisPlot_(kAnalysisPlotSize.width, kAnalysisPlotSize.height) {}

bool TPageSession::Press(const TFieldTexts& texts) {
  const TPressOutcome outcome = presses_.Press(texts);
  message_ = outcome.message;
  if (outcome.completed) analysed_.reset();
  return outcome.completed;
}

const std::optional<TAnalysedRun>& TPageSession::AnalysedRun() {
  if (!analysed_ && presses_.LastCompletedRun()) analysed_ = AnalyseCompletedRun(*presses_.LastCompletedRun());
  return analysed_;
}

void TPageSession::SetExactSolution(bool shown) {
  TDrawOptions options = presses_.DrawOptions();
  options.exactSolution = shown;
  presses_.SetDrawOptions(options);
  presses_.RedrawLastRun();
}

const TImageCanvas& TPageSession::AnalysisPlot(TAnalysisPlot which) {
  MakeFreshSurface(analysisPlot_, kAnalysisPlotSize);
  if (AnalysedRun()) {
    DrawAnalysisPlot(which, analysisPlot_, kAnalysisPlotSize, *analysed_, presses_.DrawOptions().exactSolution);
  }
  return analysisPlot_;
}

bool TPageSession::ShowLastRunInMotion(double now) {
  const std::optional<TRunResult> run = presses_.LastCompletedRun();
  if (!run) return false;
  motion_.ShowRun(*run, now);
  return true;
}

const std::vector<std::uint8_t>& TPageSession::RgbaPixels() {
  ToRgba(canvas_, rgba_);
  return rgba_;
}

const std::vector<std::uint8_t>& TPageSession::AnalysisPlotRgba(TAnalysisPlot which) {
  ToRgba(AnalysisPlot(which), rgba_);
  return rgba_;
}

TFieldTexts FieldTextsOfLines(std::string_view lines) {
  TFieldTexts texts;
  for (std::string& text : texts) {
    const std::size_t end = lines.find('\n');
    text = std::string(lines.substr(0, end));
    lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
  }
  return texts;
}

}  // namespace morvena
