#pragma once
// What a row of presses on one window must leave in it, worked out apart
// from the session, for the session's own tests and for the window's and the
// page's: each front end's pictures, analysis and motion note are held to
// these.
//
// The rules it states for itself:
// - The surface: a press draws over what the press before left on it,
//   starting from the pen that press left: black after a run that
//   completed, the pen as the fault left it after a fault while drawing, and
//   the pen before after a fault in the model, which draws nothing.
// - The analysis: after a press the model completed, that run, under the
//   heading that names its numbers (and, where its picture faulted, says
//   that it could not be drawn and why), with its figures, its remarks and
//   its four plots, each white with a sentence in its place where it has
//   nothing to draw, or, for a step of 0, the sentence that says why there
//   are no plots in their place (and the plots white); after a press the
//   model faulted in, only the heading that says so and why, a sentence in
//   the plots' place, and white plots.
// - The motion's note: empty after a press that completed; after one that
//   failed, in the model or its picture, which run the motion still plays.
// - The fault's cause: what the fault cause says of the press itself.
// A front end that carries the pen, chooses the analysis or words the note
// otherwise fails against it.

#include <string>
#include <vector>

#include "canvas/image_canvas.h"
#include "run/run_params_reader.h"
#include "session/analysis_content.h"

namespace morvena::testing {

struct TOraclePress {
  TImageCanvas surface;        // the surface after the press
  std::string outcome;         // "ok", or the fault box's text
  TAnalysisContent analysis;   // what the analysis says after it
  std::vector<TImageCanvas> analysisPlots;  // its four plots, kAnalysisPlotSize, in TAnalysisPlot's order
  std::string motionNote;      // the note above the motion
  std::string faultCause;      // why the press faulted; empty where it completed
};

// Runs the presses one after another on a fresh 400 x 400 surface, with the
// exact solution off.
std::vector<TOraclePress> ReplayPresses(const std::vector<TFieldTexts>& presses);

// The presses that every front end's tests drive through its windows: the
// initial run, a step of 0 (no plots over time), m1 = 0 (a fault in the
// model), a step beyond the stable limit (growth), a step so long that only
// the picture faults, masses of opposite signs (no modes to plot) and a
// start at rest (no energy to drift from).
std::vector<TFieldTexts> FrontEndPresses();

}  // namespace morvena::testing
