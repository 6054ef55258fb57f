#pragma once
// The browser page's side of the window session: what the page's
// WebAssembly module keeps for the page's life (the drawing surface, a canvas
// for the analysis plots, and the window session over them,
// session/window_session.h) and the session's calls in the forms the page's
// script takes: the nine texts one a line, values as JSON text, pictures as
// an HTML canvas's image data. page_module.cpp hands these to the script
// under plain C names; the native tests call them as it does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/image_canvas.h"
#include "run/run_params_reader.h"
#include "session/analysis_content.h"
#include "session/save_choice.h"
#include "session/window_session.h"

namespace morvena {

class TPageBinding {
 public:
  static constexpr int kSurfaceSide = 400;

  TPageBinding();

  TPageBinding(const TPageBinding&) = delete;
  TPageBinding& operator=(const TPageBinding&) = delete;

  TWindowSession& Session() { return session_; }
  const TWindowSession& Session() const { return session_; }
  const TImageCanvas& Surface() const { return surface_; }

  // The surface, or one of the analysis's plots (kAnalysisPlotSize, as the
  // session draws it), as red, green, blue and alpha bytes, row after row
  // from the top: what an HTML canvas's image data holds. Valid until the
  // next call.
  const std::vector<std::uint8_t>& SurfaceRgba();
  const std::vector<std::uint8_t>& AnalysisPlotRgba(TAnalysisPlot which);

  // {"heading": "...", "figures": [["name", "value", "meaning"], ...],
  //  "remarks": "...", "noPlots": "...", "plotsDrawn": bool, "plots":
  //  [{"caption": "...", "description": "...", "note": "..."}, ...]}
  //  (TAnalysisContent).
  std::string AnalysisJson() const;
  // The motion in an area of width x height pixels, now: {"playing": bool,
  // "speed": x, "note": "...", "exactOffered": bool, "exactShown": bool,
  // "picture": {"background": colour, "inset": n, "shapes": [...]}}, points
  // [x, y] in pixels of the area, colours "rgb(r, g, b)".
  std::string MotionJson(int width, int height) const;
  // {"offered": bool, "title": "...", "note": "...", "proposed": "morvena.png",
  //  "types": [["png", "PNG picture (*.png)"], ...], "offReason": "..."}
  //  (TSaveBox).
  std::string SaveBoxJson(TSaveKind kind) const;
  // The file a name typed in the save box stands for, with the type chosen
  // there: {"name": "...", "type": n, "extension": "png", "mediaType":
  // "image/png"}.
  std::string ChosenFileJson(std::string_view name, int type, TSaveKind kind) const;

 private:
  TImageCanvas surface_;
  TWindowSession session_;
  TImageCanvas analysisPlot_;
  std::vector<std::uint8_t> rgba_;
};

// The glossary of the analysis's figures: {"heading": "...", "columns":
// ["Term", "Unit", "What it means"], "terms": [["term", "unit", "meaning"],
// ...]} (analysis/summary.h, session/analysis_content.h).
std::string GlossaryJson();

// The motion's actions by name: {"PlayOrPause": 0, ...}.
std::string MotionActionsJson();

// "k\nm1\n...\nt": nine texts in reading order, one a line, as the page
// hands them over (a text field holds no line break). Missing lines are empty.
TFieldTexts FieldTextsOfLines(std::string_view lines);

}  // namespace morvena
