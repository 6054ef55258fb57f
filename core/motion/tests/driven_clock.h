#pragma once
// A clock for the motion's tests: it moves only when the test moves the
// reading it is given.

#include "motion/playback.h"

namespace morvena::testing {

class TDrivenClock final : public TPlaybackClock {
 public:
  explicit TDrivenClock(const double& now) : now_(now) {}
  double NowSeconds() const override { return now_; }

 private:
  const double& now_;
};

}  // namespace morvena::testing
