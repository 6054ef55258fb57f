#pragma once
// The three arithmetic faults a run can end with. A fault is thrown at the
// very operation (or store) that raises it and is caught only where the
// program reports it to the user: the window's error box or the command
// line's stderr.

#include <stdexcept>
#include <string>
#include <string_view>

namespace morvena {

enum class TFaultKind { DivisionByZero, InvalidOperation, Overflow };

// The message the user sees for each kind, without a closing full stop.
std::string_view FaultMessage(TFaultKind kind);

// The message as the user is shown it: with a full stop appended, unless it
// already ends in a full stop or a character of lower code (such as ")" or
// "!").
std::string ReportedMessage(std::string_view message);

class TFloatingPointFault : public std::runtime_error {
 public:
  explicit TFloatingPointFault(TFaultKind kind);
  TFaultKind Kind() const { return kind_; }

 private:
  TFaultKind kind_;
};

}  // namespace morvena
