#include "session/press_session.h"

#include <new>
#include <utility>

#include "output/run_output.h"
#include "plot/fresh_surface.h"
#include "session/fault_cause.h"
#include "session/press_words.h"
#include "session/run_description.h"

namespace morvena {

std::string MessageOfFailure(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "Out of memory";
  return error.what();
}

TPressSession::TPressSession(Unit2& plot, TCanvas& canvas, TSurfaceSize surface)
    : plot_(plot), canvas_(canvas), surface_(surface), description_(DescribeNoRun()) {}

TPressOutcome TPressSession::Press(const TFieldTexts& texts) {
  try {
    lastPress_.reset();
    lastPress_ = RunPress(texts, plot_, canvas_, options_);
    return KeepPress();
  } catch (const std::exception& error) {
    // A failure of the press's own (no memory, a surface that cannot draw),
    // while running it or while keeping it: no last press, and the press is
    // reported as failed, as the error box says.
    lastPress_.reset();
    TPressOutcome outcome;
    outcome.message = ReportedMessage(MessageOfFailure(error));
    outcome.failure = std::current_exception();
    description_ = DescribeFailedRun(outcome.message);
    return outcome;
  }
}

TPressOutcome TPressSession::KeepPress() {
  TPressOutcome outcome;
  // A fault in the model draws nothing, so the surface still shows the press
  // before.
  if (lastPress_->simulation) {
    shownPress_ = lastPress_;
    lastComputedPress_ = lastPress_;
  }
  if (const std::optional<TFaultKind> fault = lastPress_->Fault()) {
    outcome.fault = fault;
    outcome.message = ReportedMessage(FaultMessage(*fault));
    description_ = DescribeFailedRun(outcome.message);
    return outcome;
  }
  std::string description = DescribeRun(*lastPress_->Run());
  lastCompletedPress_ = lastPress_;
  outcome.completed = true;
  description_ = std::move(description);
  return outcome;
}

bool TPressSession::RedrawLastRun() {
  if (!lastPress_ || !lastPress_->Completed()) return false;
  MakeFreshSurface(canvas_, surface_);
  shownPress_ = RedrawPress(*lastPress_, plot_, canvas_, options_);
  return true;
}

std::optional<TRunResult> TPressSession::LastCompletedRun() const {
  if (!lastCompletedPress_) return std::nullopt;
  return lastCompletedPress_->Run();
}

bool TPressSession::LastPressFailedAfterACompletedOne() const {
  return lastCompletedPress_.has_value() && lastPress_ != lastCompletedPress_;
}

void TPressSession::DrawShownPress(TCanvas& canvas) const {
  if (!shownPress_) return;
  Unit2 plot(surface_);
  ReplayPress(*shownPress_, plot, canvas);
}

bool TPressSession::ModelFailedAfterAComputedRun() const {
  return lastComputedPress_.has_value() && lastPress_ != lastComputedPress_;
}

std::optional<std::string> TPressSession::DataOfLastComputedRun(TDataFormat format) const {
  if (!lastComputedPress_) return std::nullopt;
  const TRunResult run = *lastComputedPress_->Run();
  if (format == TDataFormat::kJson) return output::JsonOf(run.params, run.simulation) + "\n";
  return output::CsvOf(run.params, run.simulation);
}

std::string TPressSession::SaveDataTitle() const {
  if (!lastComputedPress_ || (lastComputedPress_->Completed() && !ModelFailedAfterAComputedRun())) return "Save data";
  // The file holds a run whose picture faulted, or an older run than the
  // fields show: the title says which, by the numbers it was run with.
  return SaveDataTitleOf(lastComputedPress_->texts, !lastComputedPress_->Completed(), ModelFailedAfterAComputedRun());
}

std::string TPressSession::SavedDataNote() const {
  if (!lastComputedPress_) return "";
  const TPress& saved = *lastComputedPress_;
  if (ModelFailedAfterAComputedRun()) return SavedRunAfterFaultNote(saved.texts, !saved.Completed());
  if (!saved.Completed()) {
    return SavedRunWithoutPictureNote(saved.texts, FaultMessage(*saved.drawingFault),
                                      PictureFaultReason(*saved.simulation));
  }
  return "";
}

}  // namespace morvena
