#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink() {
//     co_await Wait(0.5f);      // game seconds
//     co_await NextFrame();
//     co_await WaitUntil([this] { return ready; });
//     co_await OtherRoutine();  // runs a nested routine to its end
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait. A wait of N game seconds started at game
// time t resumes in the first frame whose game time is at least t + N, never in the frame
// that started it. The routine ends for good, without its remaining steps, when its object
// is switched off or destroyed.
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Coroutine.h"

namespace mh {

struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    co::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle handle() const { return handle_; }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it nested, to its end.
  struct NestedAwaiter {
    Routine& child;
    bool await_ready() { return !child.handle_ || child.handle_.done(); }
    co::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() {}
  };
  NestedAwaiter operator co_await() & { return NestedAwaiter{*this}; }
  NestedAwaiter operator co_await() && { return NestedAwaiter{*this}; }

 private:
  Handle handle_;
};

// What a suspended routine waits for.
struct RoutineState {
  enum class WaitKind { None, GameTime, RealTime, NextFrame, Until };
  std::uint64_t id = 0;
  WaitKind kind = WaitKind::None;
  double until = 0;
  long long frame = 0;  // frame the wait started in
  std::function<bool()> predicate;
  co::coroutine_handle<> current;  // innermost running coroutine
  bool done = false;
  bool killed = false;
  bool running = false;
};

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct WaitAwaiter {
  RoutineState::WaitKind kind;
  double seconds;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Game seconds (scaled time).
inline detail::WaitAwaiter Wait(double seconds) { return {RoutineState::WaitKind::GameTime, seconds, {}}; }
// Real seconds (unscaled).
inline detail::WaitAwaiter WaitRealtime(double seconds) { return {RoutineState::WaitKind::RealTime, seconds, {}}; }
// Resumes in the next frame.
inline detail::WaitAwaiter NextFrame() { return {RoutineState::WaitKind::NextFrame, 0, {}}; }
// Checks once per frame, from the next frame on.
//
// g++ 12 destroys a lambda temporary written inside a co_await expression twice. A lambda
// that captures only `this`, references or plain values is harmless; one that captures a
// shared_ptr, string or function must be named first:
//   auto loaded = [op] { return op->isDone; };
//   co_await WaitUntil(loaded);
// The check below turns the dangerous form into a compile error.
template <class F>
detail::WaitAwaiter WaitUntil(F&& pred) {
  static_assert(!std::is_rvalue_reference_v<F&&> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                "name a capturing lambda before awaiting it (see WaitUntil)");
  return {RoutineState::WaitKind::Until, 0, std::function<bool()>(std::forward<F>(pred))};
}
template <class F>
detail::WaitAwaiter WaitWhile(F&& pred) {
  static_assert(!std::is_rvalue_reference_v<F&&> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                "name a capturing lambda before awaiting it (see WaitUntil)");
  std::function<bool()> p(std::forward<F>(pred));
  return {RoutineState::WaitKind::Until, 0, [p] { return !p(); }};
}

}  // namespace mh
