#include "platform/backend/sim/SimBackend.h"

#include "platform/core/Log.h"
#include "platform/ui/UiSystem.h"

namespace mh {

void SimBackend::Step() {
  now_ += dt_;
  FrameInput in = pointer_.Next(now_);
  for (auto& name : pointer_.TakePresses(now_))
    if (!PressButtonNamed(world_, name)) Log::Warning("Script: no active button named " + name);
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
