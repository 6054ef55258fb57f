#pragma once
// The presses of "Rataj" on one drawing surface, followed as a front end
// follows them: which press was the last, which one the surface shows, which
// one completed last; what the fault box says; what a screen reader is told;
// the picture drawn again when what it shows beyond the plain run changes;
// and what is made from the kept presses (the surface's picture drawn again
// on another canvas, the data of the last completed run and the save box's
// title for it). The window session (window_session.h) holds one over the
// front end's surface.
//
// The surface keeps its pen from press to press: a press that faulted while
// drawing a trace leaves the trace's colour behind, and the next press draws
// its frame and grid in it.

#include <exception>
#include <optional>
#include <string>

#include "run/run_params_reader.h"
#include "model/fault.h"
#include "canvas/canvas.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"

namespace morvena {

// How a press ended, as a front end reports it.
struct TPressOutcome {
  bool completed = false;
  // The fault box's text; empty when the press completed.
  std::string message;
  // The arithmetic fault the press ended with, if that is how it ended.
  std::optional<TFaultKind> fault;
  // What ended it otherwise (no memory), for a caller that lets it travel
  // on.
  std::exception_ptr failure;
};

// The words a failure is reported in: the run's own words for the one failure
// that has none of its own, a lack of memory.
std::string MessageOfFailure(const std::exception& error);

// The file formats the data of a run is saved in, as morvena-cli writes them.
enum class TDataFormat { kCsv, kJson };

class TPressSession {
 public:
  // Draws through `plot` on `canvas`, both the front end's and living longer
  // than the session; `surface` is the canvas's size.
  TPressSession(Unit2& plot, TCanvas& canvas, TSurfaceSize surface);

  TPressSession(const TPressSession&) = delete;
  TPressSession& operator=(const TPressSession&) = delete;

  // One press with the nine texts in reading order. A fault ends it where it
  // is raised; what was drawn before stays on the surface.
  TPressOutcome Press(const TFieldTexts& texts);

  // What every press draws beyond the plain run; nothing by default, which is
  // the plain picture pixel for pixel. Takes effect with the next drawing.
  const TDrawOptions& DrawOptions() const { return options_; }
  void SetDrawOptions(const TDrawOptions& options) { options_ = options; }

  // Draws the last press again, with the current options, on a white surface
  // and with a black pen, when it completed: the picture a fresh window shows
  // after that run. After a press that faulted its picture stays. Runs no
  // model. True when it drew.
  bool RedrawLastRun();

  // The last press, whole; none before the first and after one that failed
  // otherwise than in the arithmetic.
  const std::optional<TPress>& LastPress() const { return lastPress_; }
  // The last press that went through the model and its picture without a
  // fault; a failed press leaves it as it was.
  const std::optional<TPress>& LastCompletedPress() const { return lastCompletedPress_; }
  std::optional<TRunResult> LastCompletedRun() const;
  // The last press the model completed, whether or not its picture did: the
  // run whose data is saved and whose figures the analysis shows. A failed
  // press leaves it as it was.
  const std::optional<TPress>& LastComputedPress() const { return lastComputedPress_; }
  // The press whose picture the surface shows: the last one that drew on it,
  // as drawn last. None while the surface is white.
  const std::optional<TPress>& ShownPress() const { return shownPress_; }
  // The last press did not complete, but an earlier one did: the data saved
  // now is older than the fields.
  bool LastPressFailedAfterACompletedOne() const;
  // The model did not complete the last press, but an earlier run: the data
  // saved now is older than the fields.
  bool ModelFailedAfterAComputedRun() const;

  // The surface told in words for screen readers, after the last press.
  const std::string& Description() const { return description_; }

  TSurfaceSize SurfaceSize() const { return surface_; }
  // Draws what the surface shows on another canvas of its size, a fresh one:
  // the press it shows as that press drew it (from its pen, with its
  // options, up to its fault); nothing while the surface is white. On the
  // vector canvas these are the bytes morvena-cli --svg writes for that run.
  void DrawShownPress(TCanvas& canvas) const;
  // The last computed run as morvena-cli prints it; none before the model
  // has completed a run. Read when the file is written: it is the run
  // computed last.
  std::optional<std::string> DataOfLastComputedRun(TDataFormat format) const;
  // The save box's title for the data: after a press that faulted it says
  // which run the file holds and names its nine numbers.
  std::string SaveDataTitle() const;
  // What the save box says in its body about that: empty after a press that
  // completed; after one whose picture faulted, why, and that the file holds
  // its samples; after one the model faulted in, which run the file holds.
  std::string SavedDataNote() const;

 private:
  // Keeps the press just run as the last (and, as it ended, the shown,
  // computed and completed) one, and words its outcome.
  TPressOutcome KeepPress();

  Unit2& plot_;
  TCanvas& canvas_;
  TSurfaceSize surface_;
  TDrawOptions options_;
  std::optional<TPress> lastPress_;
  std::optional<TPress> lastCompletedPress_;
  std::optional<TPress> lastComputedPress_;
  std::optional<TPress> shownPress_;
  std::string description_;
};

}  // namespace morvena
