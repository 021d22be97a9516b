#pragma once
// The headless backend: a fixed clock, a scripted pointer, no window and no sound card.
#include <functional>

#include "platform/core/World.h"
#include "platform/input/ScriptedPointer.h"

namespace mh {

class SimBackend {
 public:
  SimBackend(World& world, double fps) : world_(world), dt_(fps > 0 ? 1.0 / fps : 1.0 / 60.0) {}

  ScriptedPointer& pointer() { return pointer_; }
  double frameTime() const { return dt_; }
  double now() const { return now_; }

  // One frame: input from the script, scripted button presses, then the world's frame.
  void Step();
  // Steps until `stop` says so or the frame budget runs out; returns the frames run.
  long long Run(long long maxFrames, const std::function<bool()>& stop = {});

 private:
  World& world_;
  double dt_;
  double now_ = 0;
  ScriptedPointer pointer_;
};

}  // namespace mh
