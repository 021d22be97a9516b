/*
 * Owns the object tree and drives it one frame at a time. Frame advances the clocks, delivers
 * focus and input, runs pending starts and fixed steps, then updates, routines, timers, tweens and
 * late updates, and ends with queued destroys, scene loads and the release of dead memory.
 * Components enter through OnComponentAttached, and RefreshComponent moves them between awake,
 * enabled and disabled as their state changes. Destruction has two stages: callbacks run and
 * objects are marked dead first, while their memory waits in graveyards until ReleaseGraveyard, so
 * raw pointers in the lists stay readable during the frame.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <bit>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TimerQueue.h"
#include "platform/core/Trace.h"

namespace mh {

namespace {
World* g_current = nullptr;
}  // namespace

World* World::Current() { return g_current; }

World::World(WorldOptions options)
    : options_(options),
      routines_(std::make_unique<RoutineScheduler>()),
      timers_(std::make_unique<TimerQueue>()),
      scenes_(*this),
      fixedDeltaTime_(options.fixedDeltaTime) {
  // Worlds can nest: the newest becomes current and supplies the trace clock, and the destructor
  // gives both back to the one remembered here.
  previousCurrent_ = g_current;
  g_current = this;
  Random::Seed(options.seed);
  Trace::SetClock([this] { return time_; }, [this] { return frame_; });
}

World::~World() {
  routines_->Clear();
  // Destroy everything with callbacks, then release memory.
  std::vector<Ref<GameObject>> all;
  // DestroyNow removes roots from roots_ and its callbacks can destroy others, so the loop works
  // from separate references and checks each again.
  for (auto& r : roots_) all.emplace_back(r.get());
  for (auto& r : all)
    if (auto* o = r.get()) DestroyNow(*o);
  ReleaseGraveyard();
  // Systems go last, so they still exist while OnDisable and OnDestroy run above.
  systems_.clear();
  if (g_current == this) {
    g_current = previousCurrent_;
    if (g_current) {
      World* w = g_current;
      Trace::SetClock([w] { return w->time_; }, [w] { return w->frame_; });
    } else {
      Trace::SetClock(nullptr, nullptr);
    }
  }
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  // Each object starts as a root because SetParent takes ownership out of the list it currently
  // sits in; a parent then receives it with its local pose unchanged.
  roots_.push_back(std::move(obj));
  if (parent) raw->transform.SetParent(parent, false);
  return raw;
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
  // The batch holds back Awake and OnEnable until Build has returned, so they see the finished
  // prefab.
  BeginBatch();
  GameObject* root = CreateObject(prefab.name(), parent);
  prefab.Build(*root);
  EndBatch();
  return root;
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent, Vec3 position, Quat rotation) {
  BeginBatch();
  GameObject* root = CreateObject(prefab.name(), parent);
  prefab.Build(*root);
  // Still inside the batch, so Awake already sees the requested world pose.
  root->transform.SetPosition(position);
  root->transform.SetRotation(rotation);
  EndBatch();
  return root;
}

void World::AdoptRoot(std::unique_ptr<GameObject> obj) { roots_.push_back(std::move(obj)); }

std::unique_ptr<GameObject> World::DetachRoot(GameObject& obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &obj; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void World::EndBatch() {
  if (batchDepth_ == 0) return;
  if (--batchDepth_ > 0) return;
  // Callbacks may open further batches or queue more components.
  while (!batchQueue_.empty()) {
    auto queue = std::move(batchQueue_);
    batchQueue_.clear();
    for (auto& c : queue)
      if (auto* live = c.get()) RefreshComponent(*live);
  }
}

void World::OnComponentAttached(Component& c) {
  components_.push_back(&c);
  if (c.TakesFrameCallbacks()) {
    c.tickIndex_ = ticking_.size();
    ticking_.push_back(&c);
    // One word covers 64 components: the 65th adds a second word to every callback's bit list
    // before SyncTick writes to it.
    if (ticking_.size() > 64 * tickBits_[0].size())
      for (auto& bits : tickBits_) bits.push_back(0);
    SyncTick(c);
  }
  RefreshComponent(c);
}

void World::RefreshComponent(Component& c) {
  if (!c.IsAlive() || c.destroying_) return;
  bool active = c.owner_->activeInHierarchy();
  bool needsCallbacks = (active && !c.awoken_) || (active && c.enabled_ && !c.live_);
  // Only switching on is deferred; a component that must go off gets OnDisable at once even inside
  // a batch. One queued twice is still awoken once, since the flags are tested again.
  if (batchDepth_ > 0 && needsCallbacks) {
    batchQueue_.emplace_back(&c);
    return;
  }
  if (active && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    // Awake may destroy the component or switch its object off, so the active state is read afresh
    // below rather than taken from the local copy.
    if (!c.IsAlive() || c.destroying_) return;
  }
  bool shouldLive = c.awoken_ && c.owner_->activeInHierarchy() && c.enabled_;
  if (shouldLive && !c.live_) {
    // The flag is set before OnEnable so that a refresh from inside the callback does not enable
    // it twice.
    c.live_ = true;
    SyncTick(c);
    if (!c.started_ && !c.pendingStart_) {
      c.pendingStart_ = true;
      pendingStarts_.push_back(&c);
    }
    c.OnEnable();
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    SyncTick(c);
    c.OnDisable();
  }
}

void World::OnObjectDeactivated(GameObject& obj) { routines_->KillObject(obj); }

void World::Destroy(GameObject* obj, float delaySeconds) {
  if (!obj || !obj->IsAlive()) return;
  // The due time is in game time, so a delay stretches when timeScale_ is below 1 and stands still
  // during an interruption. A delay of 0 or less is due at the next destroy pass.
  pendingDestroys_.push_back({Ref<GameObject>(obj), {}, time_ + std::max(0.0f, delaySeconds)});
}

void World::Destroy(Component* c) {
  if (!c || !c->IsAlive()) return;
  pendingDestroys_.push_back({{}, Ref<Component>(c), time_});
}

void World::DestroyImmediate(GameObject* obj) {
  if (obj && obj->IsAlive()) DestroyNow(*obj);
}

void World::DestroyImmediate(Component* c) {
  if (c && c->IsAlive()) DestroyComponentNow(*c);
}

void World::DestroyNow(GameObject& obj) {
  if (obj.destroying_) return;
  // Gather the subtree first, parents before children.
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{&obj};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->destroying_) continue;
    g->destroying_ = true;
    tree.push_back(g);
    // Children are pushed in reverse so that they pop in sibling order.
    for (auto it = g->transform.children_.rbegin(); it != g->transform.children_.rend(); ++it)
      stack.push_back(it->get());
  }
  for (GameObject* g : tree) routines_->KillObject(*g);
  // Every OnDisable of the subtree runs before the first OnDestroy, and this method marks nothing
  // dead until both rounds are over, so callbacks can still reach their neighbours.
  for (GameObject* g : tree)
    for (auto& c : g->components_) {
      c->destroying_ = true;
      if (c->live_) {
        c->live_ = false;
        SyncTick(*c);
        c->OnDisable();
      }
    }
  for (GameObject* g : tree)
    for (auto& c : g->components_)
      if (c->awoken_) c->OnDestroy();
  for (GameObject* g : tree) {
    for (auto& c : g->components_) {
      // Needed after the callbacks too, since OnDisable or OnDestroy may have started new
      // routines.
      routines_->StopAll(*c);
      c->MarkDead();
      SyncTick(*c);
    }
    g->MarkDead();
  }
  // Detach the subtree root; memory is released at the end of the frame.
  if (Transform* p = obj.transform.parent_) {
    auto& list = p->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& q) { return q.get() == &obj; });
    if (it != list.end()) {
      // Moving the subtree root is enough: its descendants are owned through the children_ lists
      // and go with it.
      graveyard_.push_back(std::move(*it));
      list.erase(it);
    }
  } else if (auto owned = DetachRoot(obj)) {
    graveyard_.push_back(std::move(owned));
  }
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroying_) return;
  c.destroying_ = true;
  if (c.live_) {
    c.live_ = false;
    SyncTick(c);
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  routines_->StopAll(c);
  c.MarkDead();
  SyncTick(c);
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
  }
}

GameObject* World::FirstActive(const std::function<bool(const GameObject&)>& match,
                               std::vector<GameObject*>* all) const {
  // Depth first, in tree order, through active objects only.
  std::vector<const GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    // An inactive object is skipped together with its whole subtree, as its children are never
    // pushed.
    if (!g->IsAlive() || !g->activeInHierarchy()) continue;
    if (match(*g)) {
      if (!all) return const_cast<GameObject*>(g);
      all->push_back(const_cast<GameObject*>(g));
    }
    auto& kids = g->transform.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

GameObject* World::Find(std::string_view name) const {
  return FirstActive([name](const GameObject& g) { return g.name == name; }, nullptr);
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  FirstActive([tag](const GameObject& g) { return g.tag == tag; }, &out);
  return out;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

void World::AddSystem(std::unique_ptr<EngineSystem> system) {
  int order = system->order();
  // Inserting before the first higher order keeps equal orders in the order they were added: a new
  // 2 among 1, 2, 3 lands between 2 and 3.
  auto it = std::find_if(systems_.begin(), systems_.end(), [&](auto& s) { return s->order() > order; });
  systems_.insert(it, std::move(system));
}

void World::DestroySceneObjects() {
  std::vector<Ref<GameObject>> doomed;
  for (auto& r : roots_)
    if (!r->survivesSceneLoads()) doomed.emplace_back(r.get());
  for (auto& r : doomed)
    if (auto* o = r.get()) DestroyNow(*o);
  std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return !p.obj && !p.component; });
}

void World::RunStarts() {
  // Most waiting components wait to be switched on: without one that is on, nothing starts.
  if (std::none_of(pendingStarts_.begin(), pendingStarts_.end(),
                   [](Component* c) { return c->live_ && !c->destroying_ && c->IsAlive(); }))
    return;
  auto list = std::move(pendingStarts_);
  pendingStarts_.clear();
  std::vector<Component*> keep;
  for (Component* c : list) {
    if (!c->IsAlive() || c->destroying_) continue;
    if (!c->live_) {
      // Not switched on yet, so it keeps its place and pendingStart_ stays set, which stops
      // RefreshComponent from queueing it again.
      keep.push_back(c);
      continue;
    }
    c->pendingStart_ = false;
    c->started_ = true;
    SyncTick(*c);
    c->Start();
  }
  pendingStarts_.insert(pendingStarts_.begin(), keep.begin(), keep.end());
}

// A bit per ticking component and frame callback, kept equal to alive && live && started &&
// has that callback wherever one of those changes, so a frame's passes skip whole words of
// sleeping components instead of reading three fields of each (one behind a pointer), and
// make no empty virtual calls.
void World::SyncTick(Component& c) {
  const std::size_t i = c.tickIndex_;
  if (i >= ticking_.size()) return;
  // Component 70 has bit 6 of word 1: 70 >> 6 is 1 and 70 & 63 is 6.
  const std::uint64_t bit = std::uint64_t{1} << (i & 63);
  const bool ticks = c.IsAlive() && c.live_ && c.started_;
  for (int k = 0; k < kFrameCallbacks; ++k) {
    std::uint64_t& word = tickBits_[static_cast<std::size_t>(k)][i >> 6];
    if (ticks && !(c.withoutCallbacks_ & (1u << k)))
      word |= bit;
    else
      word &= ~bit;
  }
}

void World::WithoutFrameCallback(Component& c, FrameCallback callback) {
  c.withoutCallbacks_ = static_cast<std::uint8_t>(c.withoutCallbacks_ | (1u << callback));
  SyncTick(c);
}

// In list order; a component's bit is read when its turn comes, so one that a callback
// switched off or on before its turn counts as it stands then.
void World::ForEachLive(FrameCallback callback, void (Component::*fn)()) {
  const std::vector<std::uint64_t>& words = tickBits_[static_cast<std::size_t>(callback)];
  // Components attached by a callback lie past n and wait for the next pass.
  const std::size_t n = ticking_.size();
  for (std::size_t i = 0; i < n;) {
    // The shift drops the components already visited in this word. From i = 3, a shifted value of
    // 0b100 means the next is 5, and a zero value jumps to the start of the next word, 64.
    const std::uint64_t bits = words[i >> 6] >> (i & 63);
    if (!bits) {
      i = ((i >> 6) + 1) << 6;
      continue;
    }
    i += static_cast<std::size_t>(std::countr_zero(bits));
    if (i >= n) break;
    (ticking_[i]->*fn)();
    ++i;
  }
}

void World::DeliverFocus(bool focus) {
  hasFocus_ = focus;
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->IsAlive() && c->live_) c->OnApplicationFocus(focus);
  }
}

void World::ProcessPendingDestroys(bool all) {
  if (pendingDestroys_.empty()) return;
  // A destroy requested by these callbacks lands in the emptied list and waits for the next pass,
  // behind those not yet due.
  auto list = std::move(pendingDestroys_);
  pendingDestroys_.clear();
  std::vector<PendingDestroy> later;
  for (auto& p : list) {
    if (!all && p.due > time_) {
      later.push_back(p);
      continue;
    }
    if (auto* o = p.obj.get()) DestroyNow(*o);
    if (auto* c = p.component.get()) DestroyComponentNow(*c);
  }
  pendingDestroys_.insert(pendingDestroys_.begin(), later.begin(), later.end());
}

void World::ReleaseGraveyard() {
  // Whatever died went to a graveyard: a frame without deaths need not sweep the lists.
  if (graveyard_.empty() && componentGraveyard_.empty()) return;
  std::erase_if(components_, [](Component* c) { return !c->IsAlive(); });
  std::erase_if(ticking_, [](Component* c) { return !c->IsAlive(); });
  // Removal shifts the indices, so every bit is rebuilt; 65 components need (65 + 63) / 64 = 2
  // words. This must stay outside the callback passes, which rely on stable indices.
  for (auto& bits : tickBits_) bits.assign((ticking_.size() + 63) / 64, 0);
  for (std::size_t i = 0; i < ticking_.size(); ++i) {
    ticking_[i]->tickIndex_ = i;
    SyncTick(*ticking_[i]);
  }
  std::erase_if(pendingStarts_, [](Component* c) { return !c->IsAlive(); });
  graveyard_.clear();
  componentGraveyard_.clear();
}

void World::Frame(double dt, const FrameInput& input) {
  if (dt < 0) dt = 0;
  ++frame_;
  unscaledDeltaTime_ = dt;
  realtime_ += dt;
  // A long frame is cut before scaling: dt 0.5 with a maximum of 0.1 and scale 2 gives 0.2, while
  // unscaledDeltaTime_ and realtime_ take the full 0.5.
  deltaTime_ = interrupted_ ? 0 : std::min(dt, options_.maximumDeltaTime) * timeScale_;
  time_ += deltaTime_;

  // Input. The app has focus from its first frame on, unless the platform says otherwise.
  if (frame_ == 1)
    DeliverFocus(input.focus.value_or(true));
  else if (input.focus && *input.focus != hasFocus_)
    DeliverFocus(*input.focus);
  auto queued = std::move(queuedFocus_);
  queuedFocus_.clear();
  for (bool focus : queued)
    if (focus != hasFocus_) DeliverFocus(focus);
  backPressed_ = input.backPressed;
  const bool covered = interrupted_ || pointerCovers_ > 0;
  // Keys first: a system may take some of them and press the pointer for them (the keyboard
  // focus presses the focused button).
  FrameInput in = input;
  const KeyMask keysBefore = screenKeys_.held;
  // Held, pressed and released come from comparing masks: going from 0b011 to 0b110, down is 0b100
  // and up is 0b001.
  screenKeys_ = {in.keys, in.keys & ~keysBefore, keysBefore & ~in.keys};
  KeyMask taken = 0;
  if (!interrupted_)
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Keys(screenKeys_, covered, taken, in);
  keys_ =
      covered ? KeyState{} : KeyState{screenKeys_.held & ~taken, screenKeys_.down & ~taken, screenKeys_.up & ~taken};
  bool wasHeld = screenPointer_.held;
  screenPointer_.position = in.pointerPosition;
  screenPointer_.held = in.pointerPressed;
  screenPointer_.down = in.pointerPressed && !wasHeld;
  screenPointer_.up = !in.pointerPressed && wasHeld;
  // While covered, pointer_ shows no press, but its position still follows the pointer.
  pointer_ = covered ? PointerState{false, false, false, screenPointer_.position} : screenPointer_;
  if (screenPointer_.down && !interrupted_) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
      if (covered && !systems_[i]->TakesPointerOverModals()) continue;
      if (systems_[i]->PointerDown(screenPointer_.position)) break;
    }
  }
  if (screenPointer_.held && !screenPointer_.down)
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PointerHeld(screenPointer_.position);
  if (screenPointer_.up)
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PointerUp(screenPointer_.position);

  // Physics steps.
  RunStarts();
  accumulator_ += deltaTime_;
  // The tolerance lets a step run when rounding leaves the sum a hair short. With steps of 0.02
  // and nothing carried in, a delta of 0.05 runs two and carries 0.01 over; a step length of 0 or
  // less runs none.
  while (accumulator_ >= fixedDeltaTime_ - 1e-9 && fixedDeltaTime_ > 0) {
    accumulator_ -= fixedDeltaTime_;
    inFixedStep_ = true;
    ForEachLive(kFixedUpdate, &Component::FixedUpdate);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(static_cast<float>(fixedDeltaTime_));
    inFixedStep_ = false;
    // Components switched on during this step get Start before the next step's FixedUpdate.
    RunStarts();
  }

  RunStarts();
  ForEachLive(kUpdate, &Component::Update);
  routines_->ResumeReady(time_, realtime_, frame_);
  timers_->Fire(time_);
  tweens_.Advance(deltaTime_, dt, frame_);
  ForEachLive(kLateUpdate, &Component::LateUpdate);
  ProcessPendingDestroys(false);
  scenes_.ProcessPending();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameEnd(static_cast<float>(dt));
  // Last, because the stages before it may still hold pointers to objects that died this frame.
  ReleaseGraveyard();
}

}  // namespace mh
