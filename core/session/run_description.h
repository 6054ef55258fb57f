#pragma once
// A run told in words, for users who cannot see the plot: what the drawing
// surface shows and the figures a sighted user reads off it. The window hands
// these texts to screen readers as the surface's description; they are plain
// UTF-8 and need no toolkit.

#include <string>
#include <string_view>

#include "run/run_params_reader.h"
#include "run/run_pipeline.h"

namespace morvena {

// "x1 and x2 over <steps> steps of <dt> ms; x1 from <min> to <max> cm, x2 from
// <min> to <max> cm; T = <n> s". The time step is given in whole milliseconds
// (what the field holds), the displacements in centimetres to the millimetre
// (one decimal) and, from 10 km on, to three significant figures as
// "<d.dd> × 10^<e>"; a negative figure starts with the minus sign U+2212, and a
// figure that rounds to zero has no sign. The T text is the one the picture
// shows. Expects the finite samples of a completed run.
std::string DescribeRun(const TRunResult& run);

// The surface after a run that ended with a fault: "The last run ended with a
// fault: <message>", the message as the error box shows it.
std::string DescribeFailedRun(std::string_view message);

// The surface before the first run: "No run has been made yet."
std::string DescribeNoRun();

// What a screen reader calls a field: its caption's letters and its unit,
// "k, N/m" (the spaces around the slash of "N / m" are there for the eye
// only).
std::string FieldSpokenName(TField field);

// What a field holds, in words: "spring constant, a whole number".
std::string_view FieldDescription(TField field);

}  // namespace morvena
