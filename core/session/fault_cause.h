#pragma once
// Why a press faulted, in words a student can act on: the fault box says
// only "Floating point division by zero."; the line below the page's form and
// the analysis say which number made it and what divides by it ("The length
// l is 0 cm: the period divides by it."). The model faults at fixed places
// (the period first, then each pendulum's coefficients, then a sample past
// the double range), so the cause follows from what the fields were read as;
// a picture faults only where the samples grew past what the plot can place.

#include <string>

#include "model/pendulum.h"
#include "run/run_pipeline.h"

namespace morvena {

// The cause of the press's fault as one or two sentences, each with its
// capital and full stop; empty for a press that completed.
std::string FaultCause(const TPress& press);

// Why a computed run's picture could not be drawn, to follow a colon: "the
// samples grew past what the plot can place, to 4.241 × 10^143 cm".
std::string PictureFaultReason(const TSimulation& simulation);

}  // namespace morvena
