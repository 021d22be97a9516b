/*
 * Drives values from start to end through shared records. The tween helpers turn a getter and a
 * setter into closures and register them through Add with the owner's life token. Advance then
 * moves the clocks, captures start values, applies eased progress and finally sweeps out what is
 * done, while Kill and Restart change the same records by id.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace mh {

TweenHandle TweenManager::Add(const std::shared_ptr<LifeToken>& owner, float duration, std::function<void()> begin,
                              std::function<void(float)> apply, long long frame) {
  auto r = std::make_shared<TweenRecord>();
  r->owner = owner;
  // A negative duration becomes 0, which Advance completes in the first step past the delay.
  r->duration = std::max(0.0f, duration);
  r->begin = std::move(begin);
  r->apply = std::move(apply);
  r->createdFrame = frame;
  tweens_.push_back(r);
  return TweenHandle(r);
}

void TweenManager::Advance(double dt, double unscaledDt, long long frame) {
  // The count is fixed and records are reached by index, since a callback may add a tween and move
  // the vector's storage; the new one waits for the next call.
  std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto r = tweens_[i];  // keep alive: callbacks may add tweens
    if (r->killed || r->finished) continue;
    if (r->owner && !r->owner->alive) {
      r->killed = true;
      continue;
    }
    if (r->createdFrame >= frame) continue;
    r->elapsed += r->realtime ? unscaledDt : dt;
    if (r->elapsed < r->delay - 1e-6) continue;  // slack for inexact frame times
    if (!r->begun) {
      r->begun = true;
      if (r->begin) r->begin();
    }
    // Progress counts from the end of the delay: delay 0.5, duration 2 and elapsed 1.5 give u =
    // 0.5.
    double u = r->duration > 0 ? (r->elapsed - r->delay) / r->duration : 1.0;
    if (u >= 1.0 - 1e-6) {
      // Set before the callbacks, so an onComplete that restarts this tween (autoKill off) is not
      // undone. The last step passes exactly 1, past the easing curve.
      r->finished = true;
      if (r->apply) r->apply(1.0f);
      // apply may have ended the owner, so its life is checked again.
      if (r->onComplete && (!r->owner || r->owner->alive)) r->onComplete();
    } else if (r->apply) {
      r->apply(Evaluate(r->ease, static_cast<float>(u)));
    }
  }
  std::erase_if(tweens_, [](const auto& r) {
    return r->killed || (r->finished && r->autoKill) || (r->owner && !r->owner->alive);
  });
}

// begun stays set: a started tween keeps its first captured start value and jumps back to it at
// once, while one still in its delay just waits anew.
void TweenManager::Restart(const std::string& id) {
  for (auto& r : tweens_) {
    if (r->id != id || r->killed || (r->finished && r->autoKill)) continue;
    r->finished = false;
    r->elapsed = 0;
    if (r->begun && r->apply) r->apply(0.0f);
  }
}

// Only marks the records; Advance skips and removes them, so a callback may call this in mid-step.
void TweenManager::Kill(const std::string& id) {
  for (auto& r : tweens_)
    if (r->id == id) r->killed = true;
}

int TweenManager::CountActive(const std::string& id) const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [&](const auto& r) { return r->id == id && !r->killed && !r->finished; }));
}

namespace tween {
namespace {
World& W() { return *World::Current(); }

// The start value is shared because begin writes it and apply reads it from separate closures. It
// is read once the delay has passed, while the target is fixed at the call.
template <class T, class Lerp>
TweenHandle Generic(Object& owner, std::function<T()> get, T to, float duration, std::function<void(T)> set,
                    Lerp lerp) {
  auto from = std::make_shared<T>();
  return W().tweens().Add(
      owner.life(), duration, [from, get] { *from = get(); },
      [from, to, set, lerp](float u) { set(lerp(*from, to, u)); }, W().frameCount());
}
}  // namespace

TweenHandle Value(Object& owner, float from, float to, float duration, std::function<void(float)> set) {
  return W().tweens().Add(
      owner.life(), duration, nullptr, [=](float u) { set(from + (to - from) * u); }, W().frameCount());
}

TweenHandle Vector(Object& owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set) {
  return W().tweens().Add(
      owner.life(), duration, nullptr, [=](float u) { set(Vec3::LerpUnclamped(from, to, u)); }, W().frameCount());
}

TweenHandle FloatTo(Object& owner, std::function<float()> get, float to, float duration,
                    std::function<void(float)> set) {
  return Generic<float>(owner, std::move(get), to, duration, std::move(set),
                        [](float a, float b, float u) { return a + (b - a) * u; });
}

TweenHandle ColorTo(Object& owner, std::function<Color()> get, Color to, float duration,
                    std::function<void(Color)> set) {
  return Generic<Color>(owner, std::move(get), to, duration, std::move(set), [](Color a, Color b, float u) {
    return Color{a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
  });
}

// The closures hold a plain pointer to the transform; the game object's life token keeps Advance
// from running them after its death.
TweenHandle Move(Transform& t, Vec3 worldTo, float duration) {
  Transform* tp = &t;
  return Generic<Vec3>(
      t.gameObject(), [tp] { return tp->position(); }, worldTo, duration, [tp](Vec3 v) { tp->SetPosition(v); },
      [](Vec3 a, Vec3 b, float u) { return Vec3::LerpUnclamped(a, b, u); });
}

TweenHandle MoveLocal(Transform& t, Vec3 localTo, float duration) {
  Transform* tp = &t;
  return Generic<Vec3>(
      t.gameObject(), [tp] { return tp->localPosition(); }, localTo, duration,
      [tp](Vec3 v) { tp->SetLocalPosition(v); }, [](Vec3 a, Vec3 b, float u) { return Vec3::LerpUnclamped(a, b, u); });
}

TweenHandle Scale(Transform& t, Vec3 to, float duration) {
  Transform* tp = &t;
  return Generic<Vec3>(
      t.gameObject(), [tp] { return tp->localScale(); }, to, duration, [tp](Vec3 v) { tp->SetLocalScale(v); },
      [](Vec3 a, Vec3 b, float u) { return Vec3::LerpUnclamped(a, b, u); });
}

TweenHandle RotateLocal(Transform& t, Quat to, float duration) {
  Transform* tp = &t;
  return Generic<Quat>(
      t.gameObject(), [tp] { return tp->localRotation(); }, to, duration, [tp](Quat q) { tp->SetLocalRotation(q); },
      [](Quat a, Quat b, float u) { return Quat::Slerp(a, b, u); });
}

TweenHandle RotateAroundZ(Transform& t, float degrees, float duration) {
  Transform* tp = &t;
  auto from = std::make_shared<Quat>();
  return W().tweens().Add(
      t.gameObject().life(), duration, [from, tp] { *from = tp->localRotation(); },
      [from, tp, degrees](float u) {
        // The angle is scaled, not the rotation blended, so full turns survive: 720 degrees at u =
        // 0.25 is half a turn from the start.
        tp->SetLocalRotation((*from * Quat::AngleAxis(degrees * u, Vec3::Forward())).Normalized());
      },
      W().frameCount());
}

void Restart(const std::string& id) { W().tweens().Restart(id); }
void Kill(const std::string& id) { W().tweens().Kill(id); }
}  // namespace tween

}  // namespace mh
