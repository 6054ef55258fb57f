#pragma once
// The motion window's play head: which moment of the run is shown at a given
// reading of a clock. Playing, the run's time advances with the clock times
// the speed and starts again from 0 when it passes the last sample; paused,
// it stands still and can be moved a sample at a time.
//
// All times are seconds. Clock readings come from the caller (a steady clock
// in the window, a hand-driven one in tests) and must not go backwards.

#include <array>

namespace morvena {

// The speeds offered, slowest first: 0.1x to 10x in steps of 1, 2, 5.
inline constexpr std::array<double, 7> kPlaybackSpeeds{0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0};
inline constexpr int kNormalSpeedIndex = 3;

class TPlayback {
 public:
  // A run whose samples are dt apart, shown from its start, paused, at 1x.
  explicit TPlayback(double dt = 0.0);

  // Another run: back to its start, keeping whether it plays and the speed.
  void Restart(double dt, double now);

  bool Playing() const { return playing_; }
  void Play(double now);
  void Pause(double now);
  void TogglePlaying(double now);

  // The run's time shown at the clock reading `now`, within [0, last sample].
  double TimeAt(double now) const;

  // Back to time 0, playing or not.
  void GoToStart(double now);
  // While paused, to the next sample after (or the last before) the time
  // shown, stopping at the first and the last sample; while playing, nothing.
  void StepSamples(int samples, double now);

  int SpeedIndex() const { return speedIndex_; }
  double Speed() const;
  // One of kPlaybackSpeeds by index, clamped to the ladder; the time shown
  // does not jump.
  void SetSpeedIndex(int index, double now);

 private:
  void Anchor(double runTime, double now);
  double Duration() const;

  double dt_ = 0.0;
  bool playing_ = false;
  int speedIndex_ = kNormalSpeedIndex;
  double anchorRunTime_ = 0.0;  // the run's time at the clock reading anchorClock_
  double anchorClock_ = 0.0;
};

// The clock the motion window plays by; tests hand it one they drive.
class TPlaybackClock {
 public:
  virtual ~TPlaybackClock() = default;
  virtual double NowSeconds() const = 0;
};

// Seconds of the system's steady clock.
class TSteadyPlaybackClock final : public TPlaybackClock {
 public:
  double NowSeconds() const override;
};

}  // namespace morvena
