#pragma once
// Runs for the analysis tests, typed as the window's fields are typed.

#include <string>

#include "input/run_params_reader.h"
#include "model/pendulum.h"

namespace morvena {

struct TTypedRun {
  TRunParams params;
  TSimulation simulation;
};

// Fields in the window's units: k N/m, m1 and m2 g, l cm, x cm, v cm/s, t ms.
inline TTypedRun TypedRun(const std::string& k, const std::string& m1, const std::string& m2, const std::string& l,
                          const std::string& x1, const std::string& v1, const std::string& x2,
                          const std::string& v2, const std::string& t) {
  const TRunParams params = ReadRunParams({k, m1, m2, l, x1, v1, x2, v2, t});
  return {params, Simulate(params)};
}

inline TTypedRun DefaultRun() { return TypedRun("10", "1000", "1000", "100", "5", "0", "0", "0", "100"); }

}  // namespace morvena
