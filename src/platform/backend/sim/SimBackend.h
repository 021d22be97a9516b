#pragma once
// The headless backend: a fixed clock, a scripted pointer, no window and no sound card.
//
// A displayed frame lasts 1/fps seconds; the world advances by the fixed logic step of
// LogicClock, as many steps as the frames owe. The frame rate changes how often the app is
// looked at (bots, stop conditions, screenshots), never the game: scripted input is read at the
// logic step whose time reaches it.
#include <functional>
#include <optional>

#include "platform/core/LogicClock.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedPointer.h"

namespace mh {

class SimBackend {
 public:
  // The headless desktop: it has a keyboard (scripts press keys).
  SimBackend(World& world, double fps) : world_(world), dt_(fps > 0 ? 1.0 / fps : 1.0 / 60.0) {
    world_.SetKeyboardPresent(true);
  }

  ScriptedPointer& pointer() { return pointer_; }
  // The displayed frame rate from now on (tests that play one script at several rates).
  void SetFrameRate(double fps) { dt_ = fps > 0 ? 1.0 / fps : 1.0 / 60.0; }
  double frameTime() const { return dt_; }
  // Real seconds of the logic steps run so far.
  double now() const { return now_; }
  long long displayFrames() const { return displayFrames_; }

  // One displayed frame: for each logic step it owes, input from the script, scripted button
  // presses, then the world's step. Returns the steps run.
  int Step();
  // Steps until `stop` says so or the frame budget runs out; returns the frames run.
  long long Run(long long maxFrames, const std::function<bool()>& stop = {});
  // A focus change (the app went to the background or came back) for the next logic step.
  void QueueFocus(bool focus) { focus_ = focus; }
  // A press of the back key at the next logic step.
  void QueueBack() { back_ = true; }

 private:
  World& world_;
  double dt_;
  double now_ = 0;
  long long displayFrames_ = 0;
  LogicClock clock_;
  ScriptedPointer pointer_;
  std::optional<bool> focus_;
  bool back_ = false;
};

}  // namespace mh
