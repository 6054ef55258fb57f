#include "analysis/run_analysis.h"

#include <cmath>
#include <cstddef>

namespace morvena {

TRunAnalysis AnalyseRun(const TRunParams& params, const TSimulation& simulation) {
  TRunAnalysis result;
  result.modes = ComputeNormalModes(simulation.coupling);
  result.modeStarts = ComputeModeStarts(result.modes, {params.x1_0, params.x2_0}, {params.v1, params.v2});
  result.stability = ComputeStepStability(result.modes, params.dt);
  result.energy = ComputeEnergy(params, simulation.x1, simulation.x2);

  const TExactSeries exact = TExactSolution(params, simulation.coupling).Series(params.dt, kSampleCount);
  long double largest = 0.0L;
  bool finite = true;
  for (std::size_t n = 0; n < simulation.x1.size(); ++n) {
    result.exactX1[n] = exact.x1[n];
    result.exactX2[n] = exact.x2[n];
    const long double d1 =
        std::fabs(static_cast<long double>(simulation.x1[n]) - static_cast<long double>(exact.x1[n]));
    const long double d2 =
        std::fabs(static_cast<long double>(simulation.x2[n]) - static_cast<long double>(exact.x2[n]));
    if (!std::isfinite(d1) || !std::isfinite(d2)) finite = false;
    if (d1 > largest) largest = d1;
    if (d2 > largest) largest = d2;
  }
  const auto deviation = static_cast<double>(largest);
  if (finite && std::isfinite(deviation)) result.largestDeviation = deviation;
  return result;
}

}  // namespace morvena
