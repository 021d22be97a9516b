#pragma once
// The in-game overlays' looks: the loading overlay dressed as the game it enters, the
// countdown's colour ramp and pulse, and the dark pill that the hint line stands on.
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
// pulses through the last five seconds. A countdown started this frame has not written its
// text yet: the look writes what its first tick will show, so that a new level never opens
// on the previous level's time.
class CountdownLook : public Component {
 public:
  Ref<Timer> timer;
  void Update() override;
  void LateUpdate() override;
};

// Sits on the hint label and keeps a dark translucent pill behind it (a sibling drawn just
// before the label), sized to the text, so that white letters read on any game's backdrop,
// a cloud or the sun passing behind them included. The pill shows exactly while the label does.
// On a platform with a keyboard the game's keys (`keys`, a label of their own) stand after the
// hint on the same pill, or under it when both do not fit one line; a hint too long for one line
// takes two, the pill growing with it, so every text keeps its size.
class HintPill : public Component {
 public:
  Ref<Image> pill;
  Ref<Text> keys;
  float maxWidth = 1000;
  float topMost = 1e9f;  // the highest the pill's top may reach as it grows
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // The label's and the pill's own sizes and the pill's middle, kept from their first layout.
  float labelWidth_ = -1, labelHeight_ = 0, pillHeight_ = 0, pillMiddle_ = 0;
};

}  // namespace mh::content
