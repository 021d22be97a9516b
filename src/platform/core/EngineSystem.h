#pragma once
// A service that plugs into the world's frame (physics, audio, rendering).
#include "platform/core/Math.h"
#include "platform/input/Keys.h"

namespace mh {

struct FrameInput;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs first; also the order in which systems are asked to pick under the pointer.
  virtual int order() const { return 0; }
  // One fixed step: step the simulation, then deliver the events queued during it.
  virtual void FixedStep(float /*dt*/) {}
  // The keys of this step, before the pointer is read: a system may add keys to `taken` (the
  // world's game code does not see them) and press or move the step's pointer in `input`.
  // `covered`: a modal panel covers the world (see World::AddPointerCover).
  virtual void Keys(const KeyState& /*keys*/, bool /*covered*/, KeyMask& /*taken*/, FrameInput& /*input*/) {}
  // The pointer went down at a screen position and no UI element took it. Return true
  // when this system delivered it to an object (later systems are not asked).
  virtual bool PointerDown(Vec2 /*screen*/) { return false; }
  // The UI sits above modal panels and is asked even while one covers the world.
  virtual bool TakesPointerOverModals() const { return false; }
  virtual void PointerHeld(Vec2 /*screen*/) {}
  virtual void PointerUp(Vec2 /*screen*/) {}
  // After the frame's pending destroys: build the render list, mix audio.
  virtual void FrameEnd(float /*unscaledDt*/) {}
};

}  // namespace mh
