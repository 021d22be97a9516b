#pragma once
// A finger is wider than a dart: a tap that no dart's own collider took picks the nearest
// resting dart whose axis lies within kReach canvas pixels of it, as a tap on that dart would
// (a target of 2 x kReach around each dart). Every dart that is fired, by either tap, flashes
// a glow under it, so the player sees which one flies.
#include "platform/core/Component.h"

namespace mh {

class DartTapZone : public Component {
 public:
  static constexpr float kReach = 80;  // canvas pixels from the dart's axis
  void Update() override;
};

// The name of the capsule under a resting dart that shows the tap's reach.
inline constexpr const char* kTapZoneName = "TapZone";

// The glow under a dart that has just been fired (a child of the dart: it flies with it).
void FlashFiredDart(GameObject& dart);

}  // namespace mh
