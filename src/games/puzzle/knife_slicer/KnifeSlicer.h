#pragma once
// The knife slicer, on the knife: from the first cut on it glides at a steady speed from
// where it starts to the target, and each tap chops it down and back up. A chop counts as a cut only where it cuts
// a piece off the food (inside the food, and at least kMinPiece from every earlier cut), and
// leaves its mark there; the counter shows cuts made out of cuts required, so the food on
// screen is always cut as the counter says, and the last required cut wins. Once the knife
// has reached the target and no tap can make the cuts still missing, the level is lost at
// once; otherwise the countdown decides.
#include <vector>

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
  float foodFromX = -4, foodToX = 4;  // world x of the food's two ends

  // A piece thinner than this (world units, about 5 canvas px) is no piece: a chop there
  // falls into the mark of an earlier cut.
  static constexpr float kMinPiece = 0.05f;

  // State.
  float horizontalSpeed = 0;  // set on the first frame
  int currentCuts = 0;
  bool isMovingDown = false;
  Vec3 originalPosition{};  // where the current chop started
  bool isComplete = false;
  std::vector<float> cutXs;  // world x of every counted cut

  void Start() override;
  void Update() override;
  // A chop with the knife at world x would cut a piece off.
  bool CutsAPieceAt(float x) const;

 private:
  void UpdateCutsText();
  void Chop();
  void Glide();
  void Cut();
  // At the target with more cuts missing than the taps left can make.
  bool OutOfFood() const;
};

}  // namespace mh
