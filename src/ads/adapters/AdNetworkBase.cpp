#include "ads/adapters/AdNetworkBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
  rewardArmed_ = false;
  if (OnRewarded) OnRewarded();
}

void AdNetworkBase::RecheckAfterFailure(int& counter, const std::string& format, std::function<void()> reload) {
  if (!recheckAfterLoadFailed || counter >= maxRecheckCount) return;
  ++counter;
  double delay = std::min(64.0, std::max(0.0, static_cast<double>(recheckInterval)) * std::ldexp(1.0, counter - 1));
  mh::Component* host = host_.get();
  if (!host) return;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", delay);
  mh::Log::Info("Retrying " + format + " load of " + QualifiedName() + " in " + seconds + " s (attempt " +
                std::to_string(counter) + " of " + std::to_string(maxRecheckCount) + ")");
  std::weak_ptr<AdNetworkBase> weak = weak_from_this();
  host->Invoke("Recheck " + format + " " + QualifiedName(), static_cast<float>(delay),
               [weak, reload = std::move(reload)] {
                 if (weak.lock() && reload) reload();
               });
}

}  // namespace TessaroStudio
