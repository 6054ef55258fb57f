#include "web/page_session.h"

#include <cstddef>
#include <exception>
#include <new>
#include <optional>

#include "analysis/run_analysis.h"
#include "analysis_plot/analysis_plots.h"
#include "canvas/svg_canvas.h"
#include "input/whole_number.h"
#include "model/fault.h"
#include "motion/displacement_source.h"
#include "output/run_output.h"
#include "plot/fresh_surface.h"
#include "run/run_description.h"

namespace morvena {

TPageSession::TPageSession()
    : canvas_(kSurfaceSide, kSurfaceSide),
      plot_([] { return TSurfaceSize{kSurfaceSide, kSurfaceSide}; }),
      description_(DescribeNoRun()),
      analysisPlot_(kAnalysisPlotSize.width, kAnalysisPlotSize.height) {}

bool TPageSession::Press(const TFieldTexts& texts) {
  try {
    lastPress_.reset();
    const TPress press = RunPress(texts, plot_, canvas_, options_);
    lastPress_ = press;
    if (press.simulation) shownPress_ = press;
    if (const std::optional<TFaultKind> fault = press.Fault()) {
      message_ = ReportedMessage(FaultMessage(*fault));
      description_ = DescribeFailedRun(message_);
      return false;
    }
    lastCompletedPress_ = press;
    message_.clear();
    description_ = DescribeRun(*press.Run());
    return true;
  } catch (const std::bad_alloc&) {
    // As the window says it: the run's own words for the one failure that has none.
    message_ = ReportedMessage("Out of memory");
  } catch (const std::exception& error) {
    message_ = ReportedMessage(error.what());
  }
  description_ = DescribeFailedRun(message_);
  return false;
}

void TPageSession::SetExactSolution(bool shown) {
  options_.exactSolution = shown;
  if (!lastPress_ || !lastPress_->Completed()) return;
  MakeFreshSurface(canvas_, TSurfaceSize{canvas_.Width(), canvas_.Height()});
  shownPress_ = RedrawPress(*lastPress_, plot_, canvas_, options_);
}

std::string TPageSession::SvgOfSurface() const {
  TSvgCanvas canvas(canvas_.Width(), canvas_.Height());
  if (shownPress_) {
    Unit2 plot = Unit2::Following(canvas);
    ReplayPress(*shownPress_, plot, canvas);
  }
  return canvas.Document();
}

std::optional<std::string> TPageSession::DataOfLastCompletedRun(bool json) const {
  if (!lastCompletedPress_) return std::nullopt;
  const TRunResult run = *lastCompletedPress_->Run();
  return json ? output::JsonOf(run.params, run.simulation) + "\n" : output::CsvOf(run.params, run.simulation);
}

std::string TPageSession::SaveDataTitle() const {
  // A press that failed is the last press but not the last completed one.
  if (lastPress_ == lastCompletedPress_ || !lastCompletedPress_) return "Save data";
  std::string values;
  for (std::size_t i = 0; i < lastCompletedPress_->texts.size(); ++i) {
    const auto field = static_cast<TField>(i);
    if (i > 0) values += ", ";
    values += std::string(FieldName(field)) + " = " + std::to_string(ReadWholeNumber(lastCompletedPress_->texts[i], 0));
  }
  return "Save data of the last completed run, not of the press that faulted (" + values + ")";
}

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

const std::vector<std::uint8_t>& TPageSession::RgbaPixels() {
  ToRgba(canvas_, rgba_);
  return rgba_;
}

std::optional<TAnalysisSummary> TPageSession::SummaryOfLastCompletedRun() const {
  if (!lastCompletedPress_) return std::nullopt;
  const TRunResult run = *lastCompletedPress_->Run();
  return SummaryOf(run.params, AnalyseRun(run.params, run.simulation));
}

const TImageCanvas& TPageSession::AnalysisPlot(int which) {
  MakeFreshSurface(analysisPlot_, kAnalysisPlotSize);
  if (!lastCompletedPress_) return analysisPlot_;
  const TRunResult run = *lastCompletedPress_->Run();
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  // Measured in the pixel canvas's own font, as the window measures it.
  const TTextMetrics text{[](std::string_view line) { return TextExtent(line).width; }, TextExtent("").height};
  if (which == 0) DrawEnergyDriftPlot(analysisPlot_, kAnalysisPlotSize, text, run, analysis);
  if (which == 1) DrawDeviationPlot(analysisPlot_, kAnalysisPlotSize, text, run, analysis);
  if (which == 2) DrawEnergySharesPlot(analysisPlot_, kAnalysisPlotSize, text, run);
  if (which == 3) DrawModeSwingsPlot(analysisPlot_, kAnalysisPlotSize, text, run, analysis, options_.exactSolution);
  return analysisPlot_;
}

bool TPageSession::RestartMotion(double now) {
  if (!lastCompletedPress_) return false;
  playback_.Restart(lastCompletedPress_->params.dt, now);
  return true;
}

std::optional<TMotionFrame> TPageSession::MotionFrame(TMotionArea area, double now) const {
  if (!lastCompletedPress_) return std::nullopt;
  const TRunResult run = *lastCompletedPress_->Run();
  const double t = playback_.TimeAt(now);
  return ComputeMotionFrame(run.params, t, SampledDisplacementAt(run.simulation, run.params.dt, t), area);
}

const std::vector<std::uint8_t>& TPageSession::AnalysisPlotRgba(int which) {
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
