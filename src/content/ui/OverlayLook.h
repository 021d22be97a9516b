#pragma once
// The in-game overlays' looks: the loading overlay dressed as the game it enters, and the
// countdown's colour ramp and pulse.
#include "hub/InGamesLoading.h"
#include "hub/Timer.h"
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh::content {

// The loading overlay dresses as the game being entered: its accent, picture, name and level;
// on the way home it is the hub's own colour and says "Home".
class LoadingLook : public Component {
 public:
  Ref<Text> title;
  Ref<Text> level;
  Ref<Image> backdrop;
  Ref<Image> picture;
  void OnEnable() override;
};

// The countdown's look: its bar runs green, then yellow, then red as it drains, and its box
// pulses through the last five seconds.
class CountdownLook : public Component {
 public:
  Ref<Timer> timer;
  void Update() override;
};

}  // namespace mh::content
