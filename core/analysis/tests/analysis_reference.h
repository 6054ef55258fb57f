#pragma once
// The analysis of a run worked again in MPFR, far beyond double precision,
// from the same stored coefficients, start values and samples, with the
// closed forms written out plainly: eigenvalues from the discriminant, shapes
// from a row of A - lambda I, the exact solution from the cosine and sine of
// each eigenvalue (their derivative where the eigenvalue repeats, complex
// numbers for a complex pair). It follows the program's definitions where a
// figure is one (which eigenvalues count as repeated, which coordinate as
// none), so that the figures can be held against each other one for one
// (analysis_figures.h).

#include "analysis/tests/analysis_figures.h"
#include "run/run_pipeline.h"

namespace morvena::testing {

// Every figure of the analysis of `run`, worked at `bits` of precision.
TReferenceFigures ReferenceFiguresOf(const TRunResult& run, long bits);

}  // namespace morvena::testing
