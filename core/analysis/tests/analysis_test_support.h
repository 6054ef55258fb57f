#pragma once
// Runs for the analysis tests, typed as the window's fields are typed.

#include <string>

#include "run/run_pipeline.h"

namespace morvena::testing {

using TTypedRun = TRunResult;

// Fields in the window's units: k N/m, m1 and m2 g, l cm, x cm, v cm/s, t ms.
inline TTypedRun TypedRun(const std::string& k, const std::string& m1, const std::string& m2, const std::string& l,
                          const std::string& x1, const std::string& v1, const std::string& x2,
                          const std::string& v2, const std::string& t) {
  return ComputeRun({k, m1, m2, l, x1, v1, x2, v2, t});
}

inline TTypedRun DefaultRun() { return TypedRun("10", "1000", "1000", "100", "5", "0", "0", "0", "100"); }

}  // namespace morvena::testing
