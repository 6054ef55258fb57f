#pragma once
// The analysis feature's two items in the drawing surface's context menu,
// with their letters A and S in the open menu:
//
//   "Analysis…"            opens the analysis window (analysis_window.h), or
//                          raises it when it is open already
//   "Show exact solution"  checkable, off at start: every run then draws the
//                          exact solution under its traces
//
// Toggling "Show exact solution" redraws the run on the surface at once when
// the latest press completed (TForm1::ShowExactSolution: a white surface, a
// black pen, the picture morvena-cli --png [--exact] draws of the same fields).
// After a press that faulted the picture of the fault stays, and with it the
// pen's colour for the next frame; the setting applies from the next press.

namespace morvena {

class TForm1;

// Adds both items to form.PlotMenu(); the actions, the window and the state
// between them belong to the form.
void InstallAnalysisActions(TForm1& form);

}  // namespace morvena
