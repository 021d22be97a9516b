/*
 * Advances now_ before each world frame, so pointer input and due presses see the same time; Run
 * checks stop before stepping.
 */
#include "platform/backend/sim/SimBackend.h"

namespace mh {

void SimBackend::Step() {
  now_ += dt_;
  FrameInput in = pointer_.Next(now_);
  pointer_.PressDueButtons(world_, now_);
  world_.Frame(dt_, in);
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
