#pragma once
// How a cup is drawn. Its picture stands on the cup's base on a child of the cup; its
// shadow lies on the table under the level, so a raised cup leaves it there (smaller and
// fainter the higher the cup). In a swap one cup of the pair passes in front, lower and a
// little larger, and the other behind, a little smaller and darker; who is in front holds
// for the whole pass, so two crossing cups never merge or trade places halfway. None of
// this moves the cup object itself: the game's moves and timings stay as they are.
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace mh {

class CupLook : public Component {
 public:
  static constexpr int kShadowOrder = 0, kBallOrder = 1, kBehindOrder = 2, kRestOrder = 3, kFrontOrder = 4;
  static constexpr int kShownBallOrder = 6;     // over every cup, its glow just under it
  static constexpr float kFrontDrop = 0.3f;     // world units the front cup passes below the line
  static constexpr float kDepthScale = 0.08f;   // larger in front, smaller behind, at the crossing
  static constexpr float kShadowAlpha = 0.22f;  // a cup standing on the table
  static constexpr float kSeeThroughAlpha = 0.35f;

  Ref<SpriteRenderer> picture;  // pivot at the cup's base
  Ref<SpriteRenderer> shadow;   // not under the cup
  Vec2 pictureSize;             // at rest
  Vec2 shadowSize;              // under a cup standing on the table
  float restY = 0;              // world y of a cup standing on the table
  float baseOffset = 0;         // the picture's base below the cup's position
  float shadowOffset = 0;       // the shadow's centre below the cup's position at rest

  static constexpr int kInFront = 1, kAtRest = 0, kBehind = -1;
  // One crossing, over the move's duration, on a side (kAtRest ends a pass at once).
  void Pass(int side, float duration);
  // The picture fades until what it covers shows through.
  void ShowThrough(float duration);
  bool passing() const { return side_ != 0; }
  bool passingInFront() const { return side_ > 0; }

  void LateUpdate() override;

 private:
  float passTime_ = 0, passDuration_ = 0;
  int side_ = 0;  // +1 in front, -1 behind, 0 at rest
  float fadeTime_ = 0, fadeDuration_ = 0;
};

// After a wrong guess: the ball's cup stays down but fades, and the ball shows through it
// with a glow, so the player sees where it was.
void ShowBallThrough(GameObject& cup, GameObject& ball, float duration);

}  // namespace mh
