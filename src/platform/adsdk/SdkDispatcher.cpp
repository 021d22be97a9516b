#include "platform/adsdk/SdkDispatcher.h"

#include <algorithm>
#ifndef __EMSCRIPTEN__
#include <future>
#include <thread>
#endif

#include "platform/core/World.h"

namespace mh::adsdk {

namespace {
#ifdef __EMSCRIPTEN__
// A page that is not cross-origin isolated has no threads: the work runs on the main thread at
// the moment the desktop's worker would be released, so the callbacks keep the same order.
class ParkedWorker {
 public:
  explicit ParkedWorker(std::function<void()> work) : work_(std::move(work)) {}
  void Finish(bool run) {
    auto work = std::move(work_);
    work_ = nullptr;
    if (run && work) work();
  }

 private:
  std::function<void()> work_;
};
#else
// A worker thread parked until the main thread releases (or cancels) it.
class ParkedWorker {
 public:
  explicit ParkedWorker(std::function<void()> work) {
    std::future<bool> go = release_.get_future();
    thread_ = std::thread([work = std::move(work), go = std::move(go)]() mutable {
      if (go.get()) work();
    });
  }
  ~ParkedWorker() { Finish(false); }
  // The joinable test lets the destructor call this after a release: a second set_value would
  // throw. When a post is dropped, the destructor cancels the thread.
  void Finish(bool run) {
    if (!thread_.joinable()) return;
    release_.set_value(run);
    thread_.join();
  }

 private:
  std::promise<bool> release_;
  std::thread thread_;
};
#endif
}  // namespace

SdkDispatcher::~SdkDispatcher() = default;

void SdkDispatcher::Post(double delaySeconds, std::function<void()> fn) {
  World* world = World::Current();
  if (!world) return;
  world->System<SdkDispatcher>().Enqueue(delaySeconds, std::move(fn));
}

void SdkDispatcher::PostToWorker(double delaySeconds, std::function<void()> work) {
  auto worker = std::make_shared<ParkedWorker>(std::move(work));
  Post(delaySeconds, [worker] { worker->Finish(true); });
}

void SdkDispatcher::Enqueue(double delaySeconds, std::function<void()> fn) {
  if (delaySeconds < 0) delaySeconds = 0;
  queue_.push_back({world_.realtime() + delaySeconds, world_.frameCount(), nextSeq_++, std::move(fn)});
}

void SdkDispatcher::FrameEnd(float /*unscaledDt*/) {
  // Callbacks posted while delivering wait for a later frame.
  const std::uint64_t limit = nextSeq_;
  // The slack keeps floating-point rounding from delaying an entry by a frame.
  const double now = world_.realtime() + 1e-9;
  const long long frame = world_.frameCount();
  auto eligible = [&](const Entry& e) { return e.due <= now && e.seq < limit && e.frame < frame; };
  for (;;) {
    auto best = queue_.end();
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
      if (!eligible(*it)) continue;
      if (best == queue_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)) best = it;
    }
    if (best == queue_.end()) return;
    // Moved out and erased before the call, since fn may enqueue and invalidate iterators; hence
    // the rescan.
    auto fn = std::move(best->fn);
    queue_.erase(best);
    fn();
  }
}

}  // namespace mh::adsdk
