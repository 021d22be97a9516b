/*
 * Drives the world in fixed logic steps: each display frame advances the clock by dt_, and every
 * step due gets its input, then its button presses and advert closes, before the world's frame.
 */
#include "platform/backend/sim/SimBackend.h"

#include "platform/adsdk/AdSimulation.h"

namespace mh {

int SimBackend::Step() {
  ++displayFrames_;
  int steps = clock_.Advance(dt_);
  for (int i = 0; i < steps; ++i) {
    now_ += LogicClock::kStep;
    FrameInput in = pointer_.Next(now_);
    // Focus changes and back presses reach one logic frame only, and wait while no step is due.
    if (focus_) {
      in.focus = focus_;
      focus_.reset();
    }
    in.backPressed = in.backPressed || back_;
    back_ = false;
    pointer_.PressDueButtons(world_, now_);
    for (int n = pointer_.TakeAdvertCloses(); n > 0; --n) adsdk::AdSimulation::Get().CloseByViewer();
    world_.Frame(LogicClock::kStep, in);
  }
  return steps;
}

long long SimBackend::Run(long long maxFrames, const std::function<bool()>& stop) {
  long long n = 0;
  while (n < maxFrames) {
    if (stop && stop()) break;
    Step();
    ++n;
  }
  return n;
}

}  // namespace mh
