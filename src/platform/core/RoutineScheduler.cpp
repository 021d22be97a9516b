/*
 * Runs coroutines in steps, once per frame, until they finish, fail or are stopped. Start stores a
 * routine with its owner and runs it to its first wait; the awaiter records in the shared
 * RoutineState what must happen next, and ResumeReady checks that record in later frames. Nested
 * routines share the state of their parent, so one entry covers the whole chain. Entries are
 * flagged as removed first and erased by Compact only when no routine is on the call stack.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mh {

namespace {
// Frame times such as 1/60 s are not exact in binary: without a little slack, a wait of
// 1.5 s at 50 frames a second would end one frame late (75 x 0.02 adds up to 1.4999...).
constexpr double kTimeEpsilon = 1e-6;
// Awaiters hold no scheduler, so a world must be current whenever a routine reaches a wait.
RoutineScheduler* ActiveScheduler() { return &World::Current()->routines(); }
}  // namespace

co::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    co::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  // A finished child hands control straight back to its parent. With no parent, or after a kill,
  // the no-op handle returns control to Run, which cleans up.
  if (p.continuation && p.state && !p.state->killed) {
    p.state->current = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->done = true;
  return co::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown to find its type. The exception does not reach an awaiting parent; killed, set on
    // the shared state, ends the whole chain.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed");
  }
  if (state) state->killed = true;
}

co::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) {
  auto& cp = child.handle_.promise();
  cp.state = parent.promise().state;
  cp.continuation = parent;
  // Later resumes must enter the innermost coroutine, not the parent that is waiting for it.
  if (cp.state) cp.state->current = child.handle_;
  return child.handle_;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  auto* sched = ActiveScheduler();
  s->kind = kind;
  s->frame = sched->frame;
  s->predicate = predicate;
  // The deadline is absolute: Wait(0.5) at time 2.0 stores 2.5. A zero wait still costs a frame
  // because ResumeReady compares frame numbers.
  if (kind == RoutineState::WaitKind::GameTime) s->until = sched->time + seconds;
  if (kind == RoutineState::WaitKind::RealTime) s->until = sched->realtime + seconds;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, double t, double rt, long long f) {
  if (!routine.handle()) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + owner.gameObject().name + "' is inactive!");
    return {};
  }
  // Set before Run, because waits reached during the first run measure from these values.
  time = t;
  realtime = rt;
  frame = f;
  Entry e;
  e.state = std::make_unique<RoutineState>();
  e.state->id = nextId_++;
  e.state->current = routine.handle();
  // The state is allocated on its own, so this pointer survives the entry being moved or entries_
  // growing.
  routine.handle().promise().state = e.state.get();
  e.root = std::move(routine);
  e.owner = &owner;
  e.ownerLife = owner.life();
  e.object = &owner.gameObject();
  RoutineHandle handle{e.state->id};
  // Stored before running, so the routine can be found and stopped from within its own first step.
  entries_.push_back(std::move(e));
  Run(entries_.size() - 1);
  return handle;
}

void RoutineScheduler::Run(std::size_t index) {
  RoutineState* s = entries_[index].state.get();
  s->kind = RoutineState::WaitKind::None;
  s->running = true;
  ++depth_;
  s->current.resume();
  --depth_;
  // Refetch the entry by index below; the index holds because Compact does nothing while depth_ is
  // above 0.
  s->running = false;
  // entries_ may have grown while the routine ran.
  Entry& e = entries_[index];
  if (s->done || s->killed) {
    e.removed = true;
    // Replacing the root destroys the coroutine frame and its locals. With removed already set, a
    // Kill called from a destructor there returns at once.
    e.root = Routine();
  }
}

void RoutineScheduler::Kill(Entry& e) {
  if (e.removed) return;
  e.state->killed = true;
  // A running frame cannot be destroyed under itself, so it is only marked; it goes on to its next
  // suspension and Run then removes it.
  if (!e.state->running) {
    e.removed = true;
    e.root = Routine();
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e.state->id == handle.id) Kill(e);
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner) Kill(e);
}

void RoutineScheduler::KillObject(const GameObject& obj) {
  for (auto& e : entries_)
    if (e.object == &obj) Kill(e);
}

void RoutineScheduler::ResumeReady(double t, double rt, long long f) {
  time = t;
  realtime = rt;
  frame = f;
  // Routines started during this pass are appended past n and have already had their first run.
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].removed) continue;
    // Checked before the predicate, which may use the destroyed owner.
    if (!entries_[i].ownerLife->alive) {
      Kill(entries_[i]);
      continue;
    }
    RoutineState& s = *entries_[i].state;
    if (s.frame >= f) continue;  // never in the frame that started the wait
    bool ready = false;
    switch (s.kind) {
      case RoutineState::WaitKind::None:
      case RoutineState::WaitKind::NextFrame:
        ready = true;
        break;
      case RoutineState::WaitKind::GameTime:
        ready = t >= s.until - kTimeEpsilon;
        break;
      case RoutineState::WaitKind::RealTime:
        ready = rt >= s.until - kTimeEpsilon;
        break;
      case RoutineState::WaitKind::Until:
        ready = !s.predicate || s.predicate();
        break;
    }
    // The predicate may have stopped this very routine, so removed is tested again.
    if (ready && !entries_[i].removed) Run(i);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  // Erasing shifts the indices that a Run further up the stack still uses.
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

int RoutineScheduler::activeCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void RoutineScheduler::Clear() {
  // Routines that are running now are only marked, and their entries stay until a later Compact.
  for (auto& e : entries_) Kill(e);
  Compact();
}

}  // namespace mh
