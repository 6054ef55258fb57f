#pragma once
// What a row of presses on one surface must leave on it, worked out apart
// from the press session, for the session's own tests and for the window's
// and the page's: each front end's pictures are held to these.
//
// The rule it states for itself: a press draws over what the press before
// left on the surface, starting from the pen that press left: black after a
// run that completed, the pen as the fault left it after a fault while
// drawing, and the pen before after a fault in the model, which draws
// nothing. A front end that carries the pen otherwise fails against it.

#include <string>
#include <vector>

#include "canvas/image_canvas.h"
#include "run/run_params_reader.h"

namespace morvena::testing {

struct TOraclePress {
  TImageCanvas surface;  // the surface after the press
  std::string outcome;   // "ok", or the fault box's text
};

// Runs the presses one after another on a fresh 400 x 400 surface.
std::vector<TOraclePress> ReplayPresses(const std::vector<TFieldTexts>& presses);

}  // namespace morvena::testing
