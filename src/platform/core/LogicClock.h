#pragma once
// The fixed logic clock: whatever the display's frame rate, the world advances in whole steps of
// 1/60 s. Each displayed frame adds its real duration; the clock hands out the steps that time
// owes. A displayed frame may owe no step (a 144 Hz screen) or several (a 30 Hz one).
namespace mh {

class LogicClock {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  // The one clamp on elapsed time: a stall (a debugger, a dragged window) owes at most this much,
  // so a slow frame never makes the next one slower by asking for ever more steps.
  static constexpr double kMaxFrame = 0.25;

  // Adds a displayed frame of `realSeconds` and returns the number of steps now owed.
  int Advance(double realSeconds) {
    if (!(realSeconds > 0)) return 0;
    if (realSeconds > kMaxFrame) realSeconds = kMaxFrame;
    owed_ += realSeconds;
    // A displayed frame of exactly one step must owe exactly one step, not drift into owing
    // none or two through rounding.
    int steps = static_cast<int>((owed_ + 1e-9) / kStep);
    owed_ -= steps * kStep;
    if (owed_ < 0) owed_ = 0;
    return steps;
  }
  // How far the clock is into the next step, 0..1.
  double fraction() const { return owed_ / kStep; }

 private:
  double owed_ = 0;
};

}  // namespace mh
