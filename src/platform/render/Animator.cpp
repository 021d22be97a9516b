/*
 * Turns bool and trigger changes into state entries. Both look up a transition and go through
 * Play, which swaps the sprite, may start a squash and notifies listeners last.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"

namespace mh {

void Animator::SetBool(const std::string& name, bool v) {
  // A first set counts as a change, so an initial false still enters its state.
  bool changed = GetBool(name) != v || !bools_.count(name);
  bools_[name] = v;
  if (!changed) return;
  if (auto it = boolTo_.find(name); it != boolTo_.end()) Play(v ? it->second.first : it->second.second);
}

void Animator::SetTrigger(const std::string& name) {
  if (auto it = triggerTo_.find(name); it != triggerTo_.end()) {
    triggers_.erase(name);
    Play(it->second);
    return;
  }
  triggers_[name] = true;
}

void Animator::Play(const std::string& state) {
  current_ = state;
  // An unknown name still becomes current and is announced.
  if (auto it = states_.find(state); it != states_.end()) {
    const State& s = it->second;
    if (!s.sprite.empty()) {
      if (auto* sr = GetComponent<SpriteRenderer>()) sr->sprite.image = s.sprite;
      if (auto* img = GetComponent<Image>()) img->sprite = s.sprite;
    }
    if (s.squash) Squash(s);
  }
  onStateEntered.Invoke(state);
}

void Animator::Squash(const State& s) {
  Transform& t = transform();
  // Captured once, so a squash that interrupts another doesn't take a half-squashed scale as its
  // base.
  if (!haveBaseScale_) {
    baseScale_ = t.localScale();
    haveBaseScale_ = true;
  }
  Vec3 base = baseScale_;
  float a = s.squashAmount;
  // Speed 2 turns 0.2 into 0.1; zero or negative speed counts as 1.
  float d = s.squashDuration / (speed > 0 ? speed : 1);
  squashTween_.Kill();
  // Out and back in one tween: a sine bump of wider-and-lower.
  squashTween_ = tween::Value(*this, 0, 1, d, [&t, base, a](float u) {
                   // With a = 0.2, the midpoint gives 1.2 times x and 0.8 times y.
                   float k = std::sin(u * kPi) * a;
                   t.SetLocalScale({base.x * (1 + k), base.y * (1 - k), base.z});
                 }).SetEase(Ease::Linear);
}

}  // namespace mh
