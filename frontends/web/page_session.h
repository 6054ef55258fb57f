#pragma once
// The browser page's side of the session: the drawing surface and its
// plotting state, the press session over them (session/press_session.h), the
// motion (session/motion_session.h), and what only a browser needs of them:
// pixels as an HTML canvas's image data and the texts handed over as lines.
// The page's WebAssembly module wraps it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/image_canvas.h"
#include "run/run_params_reader.h"
#include "plot/unit2.h"
#include "session/analysis_content.h"
#include "session/motion_session.h"
#include "session/press_session.h"

namespace morvena {

class TPageSession {
 public:
  static constexpr int kSurfaceSide = 400;

  TPageSession();

  // One press of "Rataj" with the nine texts in reading order. True when the
  // run completed; false when it ended with a fault or failed otherwise, and
  // Message() says what the window's error box would say.
  bool Press(const TFieldTexts& texts);
  const std::string& Message() const { return message_; }

  // Switches the exact solution under the traces on or off, as the window's
  // menu item does: the last press is drawn again at once if it completed.
  void SetExactSolution(bool shown);

  TPressSession& Presses() { return presses_; }
  const TPressSession& Presses() const { return presses_; }
  TMotionSession& Motion() { return motion_; }

  // The analysis of the last completed run, made when first asked for; none
  // before one has completed.
  const std::optional<TAnalysedRun>& AnalysedRun();
  // One of the four plots of the last completed run, kAnalysisPlotSize,
  // white before a run has completed.
  const TImageCanvas& AnalysisPlot(TAnalysisPlot which);

  // Shows the last completed run in the motion, from its start and playing;
  // false when no run has completed.
  bool ShowLastRunInMotion(double now);

  const TImageCanvas& Surface() const { return canvas_; }
  // The surface, or an analysis plot, as red, green, blue and alpha bytes,
  // row after row from the top: what an HTML canvas's image data holds.
  // Valid until the next call.
  const std::vector<std::uint8_t>& RgbaPixels();
  const std::vector<std::uint8_t>& AnalysisPlotRgba(TAnalysisPlot which);

 private:
  TImageCanvas canvas_;
  Unit2 plot_;
  TPressSession presses_;
  TMotionSession motion_;
  std::string message_;
  std::optional<TAnalysedRun> analysed_;
  TImageCanvas analysisPlot_;
  std::vector<std::uint8_t> rgba_;
};

// "k\nm1\n...\nt": nine texts in reading order, one a line, as the page
// hands them over (a text field holds no line break). Missing lines are empty.
TFieldTexts FieldTextsOfLines(std::string_view lines);

}  // namespace morvena
