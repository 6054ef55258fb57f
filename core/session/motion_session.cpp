#include "session/motion_session.h"

#include <utility>

#include "motion/exact_motion.h"

namespace morvena {

const char* MotionActionName(TMotionAction action) {
  switch (action) {
    case TMotionAction::kPlayOrPause:
      return "PlayOrPause";
    case TMotionAction::kToStart:
      return "ToStart";
    case TMotionAction::kSampleForward:
      return "SampleForward";
    case TMotionAction::kSampleBack:
      return "SampleBack";
    case TMotionAction::kFaster:
      return "Faster";
    case TMotionAction::kSlower:
      break;
  }
  return "Slower";
}

std::optional<TDisplacementSource> ExactMotionOf(const TRunResult& run) {
  return ExactDisplacements(run.params, run.simulation.coupling);
}

TMotionSession::TMotionSession(TExactMotion exactMotion) : exactMotion_(std::move(exactMotion)) {}

void TMotionSession::ShowRun(const TRunResult& run, double now) {
  // What may fail for lack of memory is made before anything changes, so a
  // run that cannot be followed leaves the motion playing what it played.
  std::optional<TRunResult> shown = run;
  std::optional<TDisplacementSource> exact = exactMotion_ ? exactMotion_(run) : std::nullopt;
  const bool exactShown = exactShown_ && exact.has_value();
  TDisplacementSource source = exactShown ? *exact : SampledDisplacements(run.simulation, run.params.dt);
  run_ = std::move(shown);
  exactSource_ = std::move(exact);
  exactShown_ = exactShown;
  source_ = std::move(source);
  playback_.Restart(run.params.dt, now);
  playback_.Play(now);
}

void TMotionSession::PlayFromStart(double now) {
  playback_.GoToStart(now);
  playback_.Play(now);
}

void TMotionSession::Apply(TMotionAction action, double now) {
  switch (action) {
    case TMotionAction::kPlayOrPause:
      playback_.TogglePlaying(now);
      break;
    case TMotionAction::kToStart:
      playback_.GoToStart(now);
      break;
    case TMotionAction::kSampleForward:
      playback_.StepSamples(1, now);
      break;
    case TMotionAction::kSampleBack:
      playback_.StepSamples(-1, now);
      break;
    case TMotionAction::kFaster:
      playback_.SetSpeedIndex(playback_.SpeedIndex() + 1, now);
      break;
    case TMotionAction::kSlower:
      playback_.SetSpeedIndex(playback_.SpeedIndex() - 1, now);
      break;
  }
}

void TMotionSession::SetExactMotion(TExactMotion exactMotion) {
  exactMotion_ = std::move(exactMotion);
  exactSource_ = exactMotion_ && run_ ? exactMotion_(*run_) : std::nullopt;
  ChooseSource();
}

void TMotionSession::SetExactMotionShown(bool shown) {
  exactShown_ = shown;
  ChooseSource();
}

void TMotionSession::ChooseSource() {
  if (!exactSource_) exactShown_ = false;
  if (run_) source_ = exactShown_ ? *exactSource_ : SampledDisplacements(run_->simulation, run_->params.dt);
}

std::optional<TMotionFrame> TMotionSession::FrameAt(TMotionArea area, double now) const {
  if (!run_) return std::nullopt;
  const double t = TimeAt(now);
  return ComputeMotionFrame(run_->params, t, source_(t), area);
}

TMotionPicture TMotionSession::PictureAt(TMotionArea area, double now) const {
  const std::optional<TMotionFrame> frame = FrameAt(area, now);
  return frame ? MotionPictureOf(*frame) : NoRunMotionPicture();
}

}  // namespace morvena
