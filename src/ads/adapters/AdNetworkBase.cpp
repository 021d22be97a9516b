/*
 * Shared plumbing for the ad adapters: one-shot reward callbacks and timed retries of failed
 * loads. An adapter arms the reward just before a show and passes the SDK's reward notice on to
 * RunReward. After a failed load it hands its own counter and a reload function to
 * RecheckAfterFailure, which takes the pause from RecheckDelay and sets a named timer on the host
 * given through SetHost.
 */
#include "ads/adapters/AdNetworkBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace TessaroStudio {

AdNetworkBase::~AdNetworkBase() = default;

void AdNetworkBase::RecordImpression() { mh::Log::Info("Recording ad impression for " + QualifiedName()); }

void AdNetworkBase::SetHost(mh::Component* host) { host_ = host; }

void AdNetworkBase::ArmReward(std::function<void()> callback) {
  OnRewarded = std::move(callback);
  rewardArmed_ = true;
}

void AdNetworkBase::RunReward() {
  if (!rewardArmed_) return;
  // Disarmed before the call, so a second notice that arrives while the callback runs does
  // nothing.
  rewardArmed_ = false;
  if (OnRewarded) OnRewarded();
}

double AdNetworkBase::RecheckDelay(int failures) const {
  if (failures > maxRecheckCount) return kMaxRecheckSeconds;
  // An interval of 0 (or below the floor, or not a number) would retry every frame.
  const double interval =
      std::isfinite(recheckInterval) ? std::max(kMinRecheckSeconds, double{recheckInterval}) : kMinRecheckSeconds;
  // With interval 1.5 and maxRecheckCount 3, failures 1, 2 and 3 wait 1.5, 3 and 6 s, and the
  // fourth waits 64 s. The exponent stops at 30, so the power stays finite however high
  // maxRecheckCount is set.
  return std::min(kMaxRecheckSeconds, interval * std::ldexp(1.0, std::min(failures, 31) - 1));
}

void AdNetworkBase::RecheckAfterFailure(int& counter, const std::string& format, std::function<void()> reload) {
  if (!recheckAfterLoadFailed) return;
  if (counter < std::numeric_limits<int>::max()) ++counter;
  mh::Component* host = host_.get();
  if (!host) return;
  const double delay = RecheckDelay(counter);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", delay);
  const std::string attempt =
      counter <= maxRecheckCount
          ? std::to_string(counter) + " of " + std::to_string(maxRecheckCount)
          : std::to_string(counter) + ", every " + seconds + " s after " + std::to_string(std::max(0, maxRecheckCount));
  mh::Log::Info("Retrying " + format + " load of " + QualifiedName() + " in " + seconds + " s (attempt " + attempt +
                ")");
  // One pending retry per format: a failure of a load started elsewhere moves it, never doubles it.
  const std::string name = "Recheck " + format + " " + QualifiedName();
  host->CancelInvoke(name);
  std::weak_ptr<AdNetworkBase> weak = weak_from_this();
  host->Invoke(name, static_cast<float>(delay), [weak, reload = std::move(reload)] {
    if (auto alive = weak.lock(); alive && reload) reload();
  });
}

}  // namespace TessaroStudio
