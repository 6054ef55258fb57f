#include "analysis/run_analysis.h"

#include <cmath>
#include <cstddef>

#include "analysis/double_double.h"

namespace morvena {

TRunAnalysis AnalyseRun(const TRunParams& params, const TSimulation& simulation) {
  TRunAnalysis result;
  result.modes = ComputeNormalModes(simulation.coupling);
  result.modeStarts = ComputeModeStarts(result.modes, {params.x1_0, params.x2_0}, {params.v1, params.v2});
  result.stability = ComputeStepStability(result.modes, params.dt);
  result.energy = ComputeEnergy(params, simulation.x1, simulation.x2);

  // The deviation from the exact values before they are rounded: a sample
  // within a rounding of the solution deviates by what it deviates, not by
  // the rounding of the solution.
  const TWideExactSeries exact = TExactSolution(params, simulation.coupling).WideSeries(params.dt, kSampleCount);
  TDoubleDouble largest;
  bool finite = true;
  for (std::size_t n = 0; n < simulation.x1.size(); ++n) {
    result.exactX1[n] = ToDouble(exact.x1[n]);
    result.exactX2[n] = ToDouble(exact.x2[n]);
    const TDoubleDouble d1 = Abs(simulation.x1[n] - exact.x1[n]);
    const TDoubleDouble d2 = Abs(simulation.x2[n] - exact.x2[n]);
    if (!IsFinite(d1) || !IsFinite(d2)) finite = false;
    if (d1 > largest) largest = d1;
    if (d2 > largest) largest = d2;
  }
  const double deviation = ToDouble(largest);
  if (finite && std::isfinite(deviation)) result.largestDeviation = deviation;
  return result;
}

}  // namespace morvena
