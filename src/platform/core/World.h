#pragma once
// The engine: owns the objects, runs the frame, keeps time, routines, timers and tweens.
//
// One frame, in order: input sampled (UI first, then picking) -> pending Start calls ->
// physics steps (scaled time accumulated, a step per fixed step owed, frame time capped at
// 1/3 s; FixedUpdate, world step, queued contact events) -> Update -> routines -> timers ->
// tweens -> LateUpdate -> pending destroys -> scene loads -> systems' frame end (render
// list, audio) -> memory of destroyed objects released.
//
// The backends call Frame once per logic step of LogicClock (1/60 s), whatever the display's
// rate, and the physics step is the same length: every frame update is one logic step and one
// physics step, so no rule depends on how fast the screen refreshes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogicClock.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Keys.h"
#include "platform/tween/Tween.h"

namespace mh {

class RoutineScheduler;
class TimerQueue;

struct WorldOptions {
  std::uint64_t seed = 1;
  double fixedDeltaTime = LogicClock::kStep;
  double maximumDeltaTime = 1.0 / 3.0;
};

struct PointerState {
  bool down = false;  // went down this frame
  bool held = false;
  bool up = false;  // released this frame
  Vec2 position{};  // screen: reference canvas 1080 x 1920, origin bottom-left
};

struct FrameInput {
  bool pointerPressed = false;
  Vec2 pointerPosition{};
  std::optional<bool> focus;  // a focus change this frame
  bool backPressed = false;
  KeyMask keys = 0;  // the keys held down
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The live world (the newest one made). Game code reaches the engine through it.
  static World* Current();

  // Objects.
  GameObject* CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, Transform* parent, Vec3 position, Quat rotation);
  void Destroy(GameObject* obj, float delaySeconds = 0);  // at the end of the frame (or later)
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* obj);
  void DestroyImmediate(Component* component);
  GameObject* Find(std::string_view name) const;  // active objects only
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& root : roots_)
      if (root->IsAlive())
        if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& root : roots_)
      if (root->IsAlive())
        for (auto* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // While a batch is open, Awake and OnEnable calls wait; closing the outermost batch runs
  // them in creation order. Scene loads and prefab instantiation are batches.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // One frame of dt real seconds.
  void Frame(double dt, const FrameInput& input = {});

  // Time.
  double time() const { return time_; }
  double realtime() const { return realtime_; }
  float deltaTime() const { return static_cast<float>(inFixedStep_ ? fixedDeltaTime_ : deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
  void SetFixedDeltaTime(double dt) { fixedDeltaTime_ = dt; }
  float timeScale() const { return static_cast<float>(timeScale_); }
  void SetTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }
  long long frameCount() const { return frame_; }
  bool hasFocus() const { return hasFocus_; }

  // The pointer as the world sees it: reads as up while a modal panel covers the world or the
  // app is interrupted. UI elements take the pointer before the world, covered or not.
  const PointerState& pointer() const { return pointer_; }
  // The pointer as the screen has it, for effects drawn over everything (tap sparkles).
  const PointerState& screenPointer() const { return screenPointer_; }
  bool backPressed() const { return backPressed_; }
  // The keys as game code sees them: what the systems (the keyboard focus) left over, and
  // nothing while the pointer is covered or the app interrupted, as for the pointer.
  const KeyState& keys() const { return keys_; }
  // The keys as the keyboard has them.
  const KeyState& screenKeys() const { return screenKeys_; }
  // The platform has a keyboard (the desktop window, the headless desktop simulator); a touch
  // build's page does not say it has one, so no screen names a key there.
  bool keyboardPresent() const { return keyboardPresent_; }
  void SetKeyboardPresent(bool on) { keyboardPresent_ = on; }

  // A modal panel (a result panel, the loading overlay, the no-network panel) covers the world
  // while its count is held: the world's pointer reads as up and no collider is picked.
  void AddPointerCover(int delta) { pointerCovers_ = std::max(0, pointerCovers_ + delta); }
  bool pointerCovered() const { return pointerCovers_ > 0; }

  // The app is interrupted while a full-screen advert holds the screen, as on a phone: game time
  // stands still (scaled time 0: no physics steps, game-time waits or tweens), and neither the
  // world nor the UI gets the pointer. Real time, real-time tweens and waits go on.
  void SetInterrupted(bool on) { interrupted_ = on; }
  bool interrupted() const { return interrupted_; }
  // A focus change raised by a service (an ad SDK taking the screen), delivered in the input
  // stage of the next frame as the platform's own focus changes are.
  void QueueFocus(bool focus) { queuedFocus_.push_back(focus); }

  RoutineScheduler& routines() { return *routines_; }
  TimerQueue& timers() { return *timers_; }
  TweenManager& tweens() { return tweens_; }
  SceneManager& scenes() { return scenes_; }

  // Engine systems (physics, UI, audio, render): found or made on first use.
  template <class T>
  T& System() {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return *t;
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    AddSystem(std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  void AddSystem(std::unique_ptr<EngineSystem> system);

  // Called from GameObject and Component.
  enum FrameCallback { kFixedUpdate, kUpdate, kLateUpdate, kFrameCallbacks };
  void WithoutFrameCallback(Component& c, FrameCallback callback);
  void OnComponentAttached(Component& c);
  void RefreshComponent(Component& c);
  void OnObjectDeactivated(GameObject& obj);
  void AdoptRoot(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> DetachRoot(GameObject& obj);
  int sceneGeneration() const { return scenes_.loadCount(); }
  // Destroys every object that does not survive scene loads (scene manager).
  void DestroySceneObjects();

 private:
  // The first active object that matches, or with `all` every one of them.
  GameObject* FirstActive(const std::function<bool(const GameObject&)>& match, std::vector<GameObject*>* all) const;
  void DestroyNow(GameObject& obj);
  void DestroyComponentNow(Component& c);
  void RunStarts();
  void ForEachLive(FrameCallback callback, void (Component::*fn)());
  void SyncTick(Component& c);
  void ProcessPendingDestroys(bool all);
  void ReleaseGraveyard();
  void DeliverFocus(bool focus);

  WorldOptions options_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // creation order
  std::vector<Component*> ticking_;     // those that take frame callbacks, in creation order
  // Per frame callback, bit i: ticking_[i] is alive, live and started and has that callback.
  std::array<std::vector<std::uint64_t>, kFrameCallbacks> tickBits_;
  std::vector<Component*> pendingStarts_;
  std::vector<Ref<Component>> batchQueue_;
  int batchDepth_ = 0;
  struct PendingDestroy {
    Ref<GameObject> obj;
    Ref<Component> component;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;

  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TimerQueue> timers_;
  TweenManager tweens_;
  SceneManager scenes_;

  double time_ = 0, realtime_ = 0, deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double fixedDeltaTime_ = LogicClock::kStep, timeScale_ = 1, accumulator_ = 0;
  long long frame_ = 0;
  bool inFixedStep_ = false;
  bool hasFocus_ = false;  // the first frame delivers the launch's focus gain
  bool backPressed_ = false;
  bool interrupted_ = false;
  int pointerCovers_ = 0;
  std::vector<bool> queuedFocus_;
  PointerState pointer_, screenPointer_;
  KeyState keys_, screenKeys_;
  bool keyboardPresent_ = false;
  World* previousCurrent_ = nullptr;
};

// Static fronts over the current world, named as game code expects them.
struct Time {
  static double time() { return World::Current()->time(); }
  static double realtimeSinceStartup() { return World::Current()->realtime(); }
  static float deltaTime() { return World::Current()->deltaTime(); }
  static float unscaledDeltaTime() { return World::Current()->unscaledDeltaTime(); }
  static float fixedDeltaTime() { return World::Current()->fixedDeltaTime(); }
  static float timeScale() { return World::Current()->timeScale(); }
  static void SetTimeScale(float s) { World::Current()->SetTimeScale(s); }
  static long long frameCount() { return World::Current()->frameCount(); }
};

inline GameObject* Instantiate(const Prefab& p, Transform* parent = nullptr) {
  return World::Current()->Instantiate(p, parent);
}
inline GameObject* Instantiate(const Prefab& p, Transform* parent, Vec3 position, Quat rotation) {
  return World::Current()->Instantiate(p, parent, position, rotation);
}
inline void Destroy(GameObject* obj, float delay = 0) { World::Current()->Destroy(obj, delay); }
inline void Destroy(Component* c) { World::Current()->Destroy(c); }

}  // namespace mh
