#include "session/tests/press_oracle.h"

#include <optional>

#include "model/fault.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"

namespace morvena::testing {

std::vector<TOraclePress> ReplayPresses(const std::vector<TFieldTexts>& presses) {
  constexpr int kSide = 400;
  TImageCanvas surface(kSide, kSide);
  Unit2 plot(TSurfaceSize{kSide, kSide});
  TPen pen;  // a new surface's
  std::vector<TOraclePress> pictures;
  for (const TFieldTexts& texts : presses) {
    surface.SetPenColor(pen.color);
    surface.SetPenStyle(pen.style);
    surface.SetPenWidth(pen.width);
    const TPress press = RunPress(texts, plot, surface);
    if (press.Completed()) {
      pen = TPen{};
    } else if (press.drawingFault) {
      pen = surface.Pen();
    }
    const std::optional<TFaultKind> fault = press.Fault();
    pictures.push_back({surface, fault ? ReportedMessage(FaultMessage(*fault)) : "ok"});
  }
  return pictures;
}

}  // namespace morvena::testing
