#include "games/puzzle/cup_shuffle/CupLook.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace mh {

void CupLook::Pass(int side, float duration) {
  side_ = std::clamp(side, kBehind, kInFront);
  passTime_ = 0;
  passDuration_ = std::max(duration, 1e-3f);
}

void CupLook::ShowThrough(float duration) {
  fadeDuration_ = std::max(duration, 1e-3f);
  fadeTime_ = 0;
}

void CupLook::LateUpdate() {
  float dt = world().deltaTime();
  // How far into the crossing: 0 at either end of the pass, 1 where the two cups meet. The
  // swap's move eases in and out, and so does this, so the deepest point is the meeting.
  float depth = 0;
  int side = side_;
  if (side_ != 0) {
    passTime_ += dt;
    float u = std::min(passTime_ / passDuration_, 1.0f);
    depth = std::sin(kPi * Evaluate(Ease::InOutSine, u));
    if (u >= 1) side_ = 0;
  }
  float drop = side > 0 ? kFrontDrop * depth : 0;
  float scale = 1 + static_cast<float>(side) * kDepthScale * depth;
  float alpha = 1;
  if (fadeDuration_ > 0) {
    fadeTime_ = std::min(fadeTime_ + dt, fadeDuration_);
    alpha = mathf::Lerp(1, kSeeThroughAlpha, fadeTime_ / fadeDuration_);
  }

  if (SpriteRenderer* pic = picture.get()) {
    pic->transform().SetLocalPosition({0, -baseOffset - drop, 0});
    pic->size = pictureSize * scale;
    pic->sortingOrder = side > 0 ? kFrontOrder : side < 0 ? kBehindOrder : kRestOrder;
    float shade = side < 0 ? 1 - 0.12f * depth : 1;
    pic->color = {shade, shade, shade, alpha};
  }
  if (SpriteRenderer* sh = shadow.get()) {
    Vec3 at = transform().position();
    // The higher the cup, the smaller and fainter its shadow.
    float grounded = mathf::Clamp01(1 - std::max(at.y - restY, 0.0f) / 3.5f);
    sh->transform().SetPosition({at.x, restY - shadowOffset - drop, sh->transform().position().z});
    sh->size = shadowSize * scale * (0.6f + 0.4f * grounded);
    sh->color = {0, 0, 0, kShadowAlpha * (0.4f + 0.6f * grounded)};
  }
}

void ShowBallThrough(GameObject& cup, GameObject& ball, float duration) {
  if (auto* look = cup.GetComponent<CupLook>()) look->ShowThrough(duration);
  if (auto* sr = ball.GetComponent<SpriteRenderer>()) sr->sortingOrder = CupLook::kShownBallOrder;
  if (Transform* glow = ball.transform.Find("Glow"))
    if (auto* sr = glow->gameObject().GetComponent<SpriteRenderer>()) {
      sr->sortingOrder = CupLook::kShownBallOrder - 1;
      SpriteRenderer* g = sr;
      tween::Value(glow->gameObject(), 0, 1, duration, [g](float a) { g->color.a = a; });
    }
}

}  // namespace mh
