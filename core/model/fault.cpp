#include "model/fault.h"

#include <string>

namespace morvena {

std::string_view FaultMessage(TFaultKind kind) {
  switch (kind) {
    case TFaultKind::DivisionByZero:
      return "Floating point division by zero";
    case TFaultKind::InvalidOperation:
      return "Invalid floating point operation";
    case TFaultKind::Overflow:
      return "Floating point overflow";
  }
  return "Invalid floating point operation";
}

std::string ReportedMessage(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

TFloatingPointFault::TFloatingPointFault(TFaultKind kind)
    : std::runtime_error(std::string(FaultMessage(kind))), kind_(kind) {}

}  // namespace morvena
