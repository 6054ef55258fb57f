#pragma once
// The fault an operation ends with, or nothing when it completes: lets a test
// table list the expected fault beside each case.

#include <functional>
#include <optional>

#include "model/fault.h"

namespace morvena::testing {

inline std::optional<TFaultKind> FaultOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const TFloatingPointFault& fault) {
    return fault.Kind();
  }
  return std::nullopt;
}

}  // namespace morvena::testing
