#pragma once
// The knife slicer, on the knife: it glides at a steady speed from where it starts to the
// target, and each tap chops it down and back up, leaving a cut mark where it is. The
// counter shows cuts made out of cuts required; the last required cut wins. The game never
// loses by itself: the countdown does.
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class KnifeSlicer : public Component {
 public:
  // Settings (level data).
  Ref<GameObject> targetPosition;  // where the knife glides to
  Prefab cutTemplate;              // the mark each chop leaves
  float downwardSpeed = 10;        // units per second
  float downwardDistance = 1;      // depth of a chop
  float timeToComplete = 5;        // seconds the glide takes; must be above 0
  int totalCuts = 50;
  Ref<Text> cutsText;  // "made/required"
  Ref<GameObject> cuts;

  // State.
  float horizontalSpeed = 0;  // set on the first frame
  int currentCuts = 0;
  bool isMovingDown = false;
  Vec3 originalPosition{};  // where the current chop started
  bool isComplete = false;

  void Start() override;
  void Update() override;

 private:
  void UpdateCutsText();
  void Chop();
  void Glide();
  void Cut();
};

}  // namespace mh
