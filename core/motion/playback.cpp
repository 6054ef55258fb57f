#include "motion/playback.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "model/pendulum.h"
#include "motion/motion_geometry.h"

namespace morvena {

TPlayback::TPlayback(double dt) : dt_(dt) {}

double TPlayback::Duration() const {
  return dt_ > 0.0 ? dt_ * (kSampleCount - 1) : 0.0;
}

double TPlayback::Speed() const {
  return kPlaybackSpeeds[static_cast<std::size_t>(speedIndex_)];
}

void TPlayback::Anchor(double runTime, double now) {
  anchorRunTime_ = runTime;
  anchorClock_ = now;
}

void TPlayback::Restart(double dt, double now) {
  dt_ = dt;
  Anchor(0.0, now);
}

void TPlayback::Play(double now) {
  if (playing_) {
    return;
  }
  // Played from the last sample, the run starts over rather than wrapping at once.
  const double shown = TimeAt(now);
  Anchor(shown >= Duration() ? 0.0 : shown, now);
  playing_ = true;
}

void TPlayback::Pause(double now) {
  if (!playing_) {
    return;
  }
  Anchor(TimeAt(now), now);
  playing_ = false;
}

void TPlayback::TogglePlaying(double now) {
  if (playing_) {
    Pause(now);
  } else {
    Play(now);
  }
}

double TPlayback::TimeAt(double now) const {
  const double duration = Duration();
  if (!playing_ || duration <= 0.0) {
    return std::clamp(anchorRunTime_, 0.0, duration);
  }
  const double elapsed = (now - anchorClock_) * Speed();
  const double runTime = anchorRunTime_ + elapsed;
  return std::fmod(runTime, duration);
}

void TPlayback::GoToStart(double now) {
  Anchor(0.0, now);
}

void TPlayback::StepSamples(int samples, double now) {
  if (playing_ || !(dt_ > 0.0)) {
    return;
  }
  const double shown = TimeAt(now);
  const int reached = SampleReachedAt(shown, dt_);
  // Between two samples a step back lands on the one just passed.
  const bool onSample = std::abs(shown - reached * dt_) <= 1e-9 * dt_;
  const int from = samples < 0 && !onSample ? reached + 1 : reached;
  const int target = std::clamp(from + samples, 0, kSampleCount - 1);
  Anchor(target * dt_, now);
}

void TPlayback::SetSpeedIndex(int index, double now) {
  Anchor(TimeAt(now), now);
  speedIndex_ = std::clamp(index, 0, static_cast<int>(kPlaybackSpeeds.size()) - 1);
}

double TSteadyPlaybackClock::NowSeconds() const {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since).count();
}

}  // namespace morvena
