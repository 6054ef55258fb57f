#pragma once
// The motion of the last completed run as the window and the page play it:
// the run shown, the play head, where the displacements come from (the
// samples, or the exact solution where the run has one and it is switched
// on), and the picture at a clock reading. Clock readings are seconds from
// the front end's own steady clock and never go back.

#include <functional>
#include <optional>

#include "motion/displacement_source.h"
#include "motion/motion_geometry.h"
#include "motion/motion_picture.h"
#include "motion/playback.h"
#include "run/run_pipeline.h"

namespace morvena {

// What the motion's controls and keys ask for. The numbers cross into the
// browser page's script, which reads their names from the page's module.
enum class TMotionAction : int {
  kPlayOrPause = 0,
  kToStart = 1,
  kSampleForward = 2,
  kSampleBack = 3,
  kFaster = 4,
  kSlower = 5,
};
inline constexpr int kMotionActionCount = 6;

// The action's name as the page's script knows it: "PlayOrPause" ...
const char* MotionActionName(TMotionAction action);

// The exact displacements of a run, where the analysis can give them.
using TExactMotion = std::function<std::optional<TDisplacementSource>(const TRunResult& run)>;

// The exact solution of the run's equations where it stays finite to the
// last sample (motion/exact_motion.h).
std::optional<TDisplacementSource> ExactMotionOf(const TRunResult& run);

class TMotionSession {
 public:
  explicit TMotionSession(TExactMotion exactMotion = ExactMotionOf);

  // Shows `run` playing from its start, even after a pause; the speed stays.
  void ShowRun(const TRunResult& run, double now);
  // Back to time 0 of the run shown, playing.
  void PlayFromStart(double now);
  void Apply(TMotionAction action, double now);
  const std::optional<TRunResult>& Run() const { return run_; }
  const TPlayback& Playback() const { return playback_; }
  TPlayback& Playback() { return playback_; }

  // Where the exact solution comes from; a run without one plays its samples.
  void SetExactMotion(TExactMotion exactMotion);
  bool ExactMotionOffered() const { return exactSource_.has_value(); }
  // Plays the exact solution instead of the samples; ignored while the run
  // shown offers none. Switched off by a run that offers none.
  void SetExactMotionShown(bool shown);
  bool ExactMotionShown() const { return exactShown_; }

  // The run's time shown at the clock reading `now`.
  double TimeAt(double now) const { return playback_.TimeAt(now); }
  // The geometry at `now` in an area of this size; none before a run.
  std::optional<TMotionFrame> FrameAt(TMotionArea area, double now) const;
  // How it looks: the frame's picture, or the one before any run.
  TMotionPicture PictureAt(TMotionArea area, double now) const;

 private:
  void ChooseSource();

  TExactMotion exactMotion_;
  TPlayback playback_;
  std::optional<TRunResult> run_;
  TDisplacementSource source_;
  std::optional<TDisplacementSource> exactSource_;
  bool exactShown_ = false;
};

}  // namespace morvena
