#pragma once
// Tweens: a setter driven from a start value to an end value over a duration.
// Default easing is out-quad. A tween starts counting in the frame after it was made,
// waits its delay, captures its start value, then runs on game time (or real time).
// A tween whose owner died stops silently. Restart(id) rewinds every live tween with
// that id to its start, delay included.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Easing.h"

namespace mh {

class Transform;
class World;

struct TweenRecord {
  std::shared_ptr<LifeToken> owner;
  float duration = 0;
  float delay = 0;
  double elapsed = 0;
  bool realtime = false;
  Ease ease = Ease::OutQuad;
  std::string id;
  long long createdFrame = 0;
  bool begun = false;
  bool killed = false;
  bool finished = false;
  bool autoKill = true;              // false: a finished tween stays, ready to be restarted by id
  std::function<void()> begin;       // captures the start value
  std::function<void(float)> apply;  // eased progress 0..1
  std::function<void()> onComplete;
};

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenRecord> r) : rec_(std::move(r)) {}
  TweenHandle& SetDelay(float seconds) {
    if (rec_) rec_->delay = seconds;
    return *this;
  }
  TweenHandle& SetEase(Ease e) {
    if (rec_) rec_->ease = e;
    return *this;
  }
  TweenHandle& SetRealtime(bool on = true) {
    if (rec_) rec_->realtime = on;
    return *this;
  }
  TweenHandle& SetId(std::string id) {
    if (rec_) rec_->id = std::move(id);
    return *this;
  }
  TweenHandle& OnComplete(std::function<void()> fn) {
    if (rec_) rec_->onComplete = std::move(fn);
    return *this;
  }
  TweenHandle& SetAutoKill(bool on) {
    if (rec_) rec_->autoKill = on;
    return *this;
  }
  void Kill() {
    if (rec_) rec_->killed = true;
  }
  bool IsActive() const { return rec_ && !rec_->killed && !rec_->finished; }

 private:
  std::shared_ptr<TweenRecord> rec_;
};

class TweenManager {
 public:
  TweenHandle Add(const std::shared_ptr<LifeToken>& owner, float duration, std::function<void()> begin,
                  std::function<void(float)> apply, long long frame);
  void Advance(double dt, double unscaledDt, long long frame);
  void Restart(const std::string& id);
  void Kill(const std::string& id);
  int CountActive(const std::string& id) const;
  int size() const { return static_cast<int>(tweens_.size()); }

 private:
  std::vector<std::shared_ptr<TweenRecord>> tweens_;
};

// Helpers over the world's tween manager. The owner is what must stay alive.
namespace tween {
TweenHandle Value(Object& owner, float from, float to, float duration, std::function<void(float)> set);
TweenHandle Vector(Object& owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set);
TweenHandle ColorTo(Object& owner, std::function<Color()> get, Color to, float duration,
                    std::function<void(Color)> set);
TweenHandle FloatTo(Object& owner, std::function<float()> get, float to, float duration,
                    std::function<void(float)> set);
TweenHandle Move(Transform& t, Vec3 worldTo, float duration);
TweenHandle MoveLocal(Transform& t, Vec3 localTo, float duration);
TweenHandle Scale(Transform& t, Vec3 to, float duration);
TweenHandle RotateLocal(Transform& t, Quat to, float duration);
// Turns the local z angle by a number of degrees (may exceed 360).
TweenHandle RotateAroundZ(Transform& t, float degrees, float duration);
void Restart(const std::string& id);
void Kill(const std::string& id);
}  // namespace tween

}  // namespace mh
