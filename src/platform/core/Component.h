#pragma once
// A behaviour attached to a GameObject. The world calls the lifecycle callbacks:
//   Awake      when created, or when its object is first active (even if disabled)
//   OnEnable   after Awake while enabled and active; again on each re-enable
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate every physics step; Update every frame; LateUpdate after tweens
//   OnDisable  when disabled, switched off or destroyed; OnDestroy when destroyed
// Objects created in one batch (a scene load, a prefab) get all their Awake and OnEnable
// calls before any of them gets Start.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace mh {

class GameObject;
class Transform;
class World;
class Collider2D;
class Collider;
struct Collision2D;
struct Collision;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // dynamic_cast<T*>(this), remembered per dynamic type: a cast compares type names along
  // the class tree, and frames that look components up by type make thousands of them.
  template <class T>
  T* As();

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // FixedUpdate every physics step, Update every frame, LateUpdate after tweens: declared
  // below, as their defaults are private.
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  // The pointer went down over this object's collider (and no UI element took it).
  virtual void OnMouseDown() {}

  // Physics events, delivered after the step, never from inside the physics library.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // Timed routines owned by this component.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Call-by-name timers (game time). The name is what CancelInvoke matches.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

 protected:
  // Whether the world calls FixedUpdate, Update and LateUpdate on it; asked once, when it
  // is attached. Components that only hold data to draw say no, so that a scene of
  // thousands of pictures costs nothing per frame.
  virtual bool TakesFrameCallbacks() const { return true; }

 private:
  friend class GameObject;
  friend class World;
  // The frame callbacks. Their defaults do nothing but tell the world, on their first call,
  // that this component has no such callback, and its passes skip it from then on (most
  // components take only one of the three). They are private so that no override calls
  // them: an override may be declared with any access.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  std::uint8_t withoutCallbacks_ = 0;  // bit k: the default of frame callback k was called
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered, OnDisable not yet
  bool started_ = false;
  bool pendingStart_ = false;
  bool destroying_ = false;
  std::size_t tickIndex_ = static_cast<std::size_t>(-1);  // in the world's ticking list
  int typeNumber_ = -1;                                   // of its dynamic type, from TypeNumber
  static int TypeNumber(const std::type_info& type);
};

template <class T>
T* Component::As() {
  constexpr std::ptrdiff_t kUnknown = PTRDIFF_MAX, kNotA = PTRDIFF_MIN;
  // Per dynamic type: where its T lies from its Component, or kNotA.
  static thread_local std::vector<std::ptrdiff_t> offsets;
  if (typeNumber_ < 0) typeNumber_ = TypeNumber(typeid(*this));
  const auto n = static_cast<std::size_t>(typeNumber_);
  if (n >= offsets.size()) offsets.resize(n + 1, kUnknown);
  std::ptrdiff_t& offset = offsets[n];
  if (offset == kUnknown) {
    T* t = dynamic_cast<T*>(this);
    offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(this) : kNotA;
  }
  return offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(this) + offset);
}

}  // namespace mh
