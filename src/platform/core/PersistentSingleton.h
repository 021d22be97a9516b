#pragma once
// Base of a component that exists once, survives scene loads and is made on first use.
#include <string>
#include <typeinfo>

#include "platform/core/World.h"

namespace mh {

template <class T>
class PersistentSingleton : public Component {
 public:
  // The live instance: an existing T among the loaded objects, or a new object holding one.
  static T* Instance() {
    if (auto* live = _instance.get()) return live;
    World* world = World::Current();
    if (!world) return nullptr;
    if (auto* found = world->FindObjectOfType<T>(true)) {
      _instance = found;
      return found;
    }
    GameObject* obj = world->CreateObject(ObjectName());
    T* made = obj->AddComponent<T>();
    _instance = made;  // in case the object is inactive and Awake has not run
    return made;
  }
  static bool HasInstance() { return static_cast<bool>(_instance); }

  // The creation step: the first copy becomes the instance and survives loads; a later
  // copy (one that came with a reloaded scene) destroys its object.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (!_instance) {
      _instance = self;
      gameObject().DontDestroyOnLoad();
    } else if (_instance.get() != self) {
      world().Destroy(&gameObject());
      return;
    } else {
      gameObject().DontDestroyOnLoad();
    }
    OnSingletonAwake();
  }

 protected:
  // Runs for the copy that became the instance.
  virtual void OnSingletonAwake() {}
  bool IsTheInstance() const { return _instance.get() == static_cast<const T*>(this); }

  static inline Ref<T> _instance;

 private:
  static std::string ObjectName() {
    if constexpr (requires { T::kSingletonName; })
      return T::kSingletonName;
    else
      return "Singleton";
  }
};

}  // namespace mh
