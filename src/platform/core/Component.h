#pragma once
// A behaviour attached to a GameObject. The world calls the lifecycle callbacks:
//   Awake      when created, or when its object is first active (even if disabled)
//   OnEnable   after Awake while enabled and active; again on each re-enable
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate every physics step; Update every frame; LateUpdate after tweens
//   OnDisable  when disabled, switched off or destroyed; OnDestroy when destroyed
// Objects created in one batch (a scene load, a prefab) get all their Awake and OnEnable
// calls before any of them gets Start.
#include <functional>
#include <string>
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

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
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
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered, OnDisable not yet
  bool started_ = false;
  bool pendingStart_ = false;
  bool destroying_ = false;
};

}  // namespace mh
