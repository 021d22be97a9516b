#pragma once
// Delivers the ad and analytics SDKs' callbacks on the main thread, in engine time: a callback posted
// with a latency runs at the end of the first frame whose real (unscaled) engine time has
// reached the due time, never in the frame that posted it. Callbacks due at the same time run
// in the order they were posted, so a run with the same inputs delivers the same sequence.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace mh {
class World;
}

namespace mh::adsdk {

class SdkDispatcher : public EngineSystem {
 public:
  explicit SdkDispatcher(World& world) : world_(world) {}
  ~SdkDispatcher() override;

  // Posts to the current world's dispatcher; dropped when no world is live.
  static void Post(double delaySeconds, std::function<void()> fn);
  // Runs `work` on a worker thread, released at the due engine time; the main thread waits
  // for it there, so the answer is written from another thread at a reproducible moment.
  static void PostToWorker(double delaySeconds, std::function<void()> work);

  void Enqueue(double delaySeconds, std::function<void()> fn);
  int pendingCount() const { return static_cast<int>(queue_.size()); }
  // Runs everything due now (the world calls this at frame end).
  void FrameEnd(float unscaledDt) override;
  int order() const override { return 900; }

 private:
  struct Entry {
    double due;
    long long frame;  // posted in
    std::uint64_t seq;
    std::function<void()> fn;
  };
  World& world_;
  std::vector<Entry> queue_;
  std::uint64_t nextSeq_ = 1;
};

}  // namespace mh::adsdk
