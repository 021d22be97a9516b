/*
 * Passes a component's requests on to its world: routines go to the scheduler and named calls to
 * the timer queue, each registered with this component so that all of its own can be stopped
 * together. The world is reached through the owner, which is null until the component is attached,
 * so a constructor cannot use any of this.
 */
#include "platform/core/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TimerQueue.h"
#include "platform/core/World.h"

namespace mh {

// Numbers count up from 0 in the order types are first asked for: the size is read before the
// insert, so the first type gets 0 and the second 1. A known type keeps its number, as emplace
// does not overwrite.
int Component::TypeNumber(const std::type_info& type) {
  static std::mutex lock;
  static std::unordered_map<std::type_index, int> numbers;
  std::lock_guard<std::mutex> hold(lock);
  return numbers.emplace(type, static_cast<int>(numbers.size())).first->second;
}

void Component::FixedUpdate() { world().WithoutFrameCallback(*this, World::kFixedUpdate); }
void Component::Update() { world().WithoutFrameCallback(*this, World::kUpdate); }
void Component::LateUpdate() { world().WithoutFrameCallback(*this, World::kLateUpdate); }

Transform& Component::transform() const { return owner_->transform; }
World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag has already changed when the world looks at it; during destruction only the flag
  // changes.
  if (!destroying_) world().RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && IsAlive(); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  World& w = world();
  return w.routines().Start(*this, std::move(routine), w.time(), w.realtime(), w.frameCount());
}

void Component::StopCoroutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Component::StopAllCoroutines() { world().routines().StopAll(*this); }

// The delay counts from the current game time: at time 10, a delay of 2 is due at 12.
void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  world().timers().Add(*this, name, world().time() + delay, 0, false, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
  world().timers().Add(*this, name, world().time() + delay, rate, true, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) { world().timers().Cancel(*this, name); }
void Component::CancelInvoke() { world().timers().CancelAll(*this); }
bool Component::IsInvoking(const std::string& name) const { return world().timers().IsPending(*this, name); }

}  // namespace mh
