#pragma once
// One memory card: shows its face picture or the board's back, turns over in two quarter
// turns, asks the board for a verdict half a second after a tap, and fades out once matched.
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class _CardGameManager;

class _Card : public Component {
 public:
  static constexpr float kTurnTime = 0.25f;     // one quarter turn
  static constexpr float kVerdictDelay = 0.5f;  // tap to the board's verdict
  static constexpr float kFadeRate = 0.4f;      // share of the fade per second

  static constexpr float kSparkleLife = 1.2f;  // seconds the match sparkle stays

  // Settings (scene data).
  Ref<Image> img;
  Prefab sparkle;  // made over the card, under the board, when it is matched

  // State.
  bool flipped = false;
  bool turning = false;

  int SpriteID() const { return spriteID; }
  // Assigns the face picture; the card then shows its face.
  void SetSpriteID(int value);
  int ID() const { return id; }
  void SetID(int value) { id = value; }

  // The card's button.
  void CardBtn();
  // A full animated flip: two quarter turns with the picture swapped edge-on.
  void Flip();
  // Fades the picture to transparent black (a matched card), with a sparkle over it.
  void Inactive();
  // Opaque white picture again.
  void Active();
  // Face up: 180 degrees about the vertical axis.
  void ResetRotation();

 private:
  friend class _CardGameManager;  // the deal clears the picture without showing a face
  Routine Flip90(Transform* target, float duration, bool changeSprite);
  Routine Selected();
  Routine Fade();
  void ChangeSprite();
  void Sparkle();

  int spriteID = -1;
  int id = 0;
};

}  // namespace mh
