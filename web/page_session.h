#pragma once
// The browser page's window, without the browser: the drawing surface kept
// from press to press as the desktop window keeps it (its pen carries over
// from a press that faulted while drawing), and what the page shows after a
// press: the pixels, the fault box's text and the surface's description.
// The page's WebAssembly module wraps it; the native build's press_replay
// tool runs the same presses on this machine for the browser's tests.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/summary.h"
#include "canvas/image_canvas.h"
#include "motion/motion_geometry.h"
#include "motion/playback.h"
#include "input/run_params_reader.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"

namespace morvena {

class TPageSession {
 public:
  static constexpr int kSurfaceSide = 400;

  TPageSession();

  // One press of "Rataj" with the nine texts in reading order. True when the
  // run completed; false when it ended with a fault or failed otherwise, and
  // Message() says what the window's error box would say.
  bool Press(const TFieldTexts& texts);

  // Switches the exact solution under the traces on or off, as the window's
  // menu item does: the last press is drawn again at once on a white surface
  // if it completed; after a press that faulted the picture of the fault
  // stays, and the setting applies from the next press.
  void SetExactSolution(bool shown);

  // The picture on the surface as an SVG document: the press it shows drawn
  // again on the vector canvas, the bytes morvena-cli --svg writes for it.
  std::string SvgOfSurface() const;

  // The last completed run as morvena-cli prints it (--format csv or json);
  // none before a run has completed.
  std::optional<std::string> DataOfLastCompletedRun(bool json) const;

  // The save box's title for the data, as the window words it: after a press
  // that faulted it says that the file holds the last completed run and
  // names its nine numbers.
  std::string SaveDataTitle() const;

  // The analysis window's content for the last completed run: its figures
  // and remarks, none before a run has completed.
  std::optional<TAnalysisSummary> SummaryOfLastCompletedRun() const;

  // The analysis window's four plots of the last completed run (0: the
  // energy's departure, 1: the deviation from the exact solution, 2: the
  // energy's shares, 3: the modes' swings, with their exact ones while the
  // exact solution is shown), kAnalysisPlotSize each, as RgbaPixels gives
  // the surface; white before a run has completed.
  static constexpr TSurfaceSize kAnalysisPlotSize{340, 190};
  const std::vector<std::uint8_t>& AnalysisPlotRgba(int which);
  const TImageCanvas& AnalysisPlot(int which);

  // The motion of the last completed run, played as the motion window plays
  // it; clock readings in seconds come from the page and never go back.
  // Starts the last completed run from its start, keeping whether it plays
  // and its speed; false when no run has completed.
  bool RestartMotion(double now);
  TPlayback& Playback() { return playback_; }
  // The picture's geometry at the clock reading `now`, in an area of the
  // given size; none before a run has completed.
  std::optional<TMotionFrame> MotionFrame(TMotionArea area, double now) const;

  const std::string& Message() const { return message_; }
  const std::string& Description() const { return description_; }
  const TImageCanvas& Surface() const { return canvas_; }

  // The surface as red, green, blue and alpha bytes, row after row from the
  // top: what an HTML canvas's image data holds.
  const std::vector<std::uint8_t>& RgbaPixels();

 private:
  TImageCanvas canvas_;
  Unit2 plot_;
  TDrawOptions options_;
  std::optional<TPress> lastPress_;
  std::optional<TPress> shownPress_;  // the press whose picture the surface shows
  std::optional<TPress> lastCompletedPress_;
  std::string message_;
  std::string description_;
  std::vector<std::uint8_t> rgba_;
  TImageCanvas analysisPlot_;
  TPlayback playback_;
};

// "k\nm1\n...\nt": nine texts in reading order, one a line, as the page
// hands them over (a text field holds no line break). Missing lines are empty.
TFieldTexts FieldTextsOfLines(std::string_view lines);

}  // namespace morvena
