#pragma once
// The contract every ad network adapter keeps. Adapters are plain objects owned by the
// manager (always through std::shared_ptr, so vendor answers that arrive after an adapter is
// gone are dropped). All their vendor events arrive on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/adapters/NotImplementedException.h"
#include "ads/config/AdTypes.h"
#include "platform/core/Object.h"

namespace mh {
class Component;
}

namespace TessaroStudio {

class AdNetworkBase : public std::enable_shared_from_this<AdNetworkBase> {
 public:
  virtual ~AdNetworkBase();

  // Load-retry settings, copied from the manager's settings.
  bool recheckAfterLoadFailed = false;
  std::int32_t maxRecheckCount = 3;
  float recheckInterval = 1.0f;

  // Pauses between retries: never below the floor (an interval of 0 would retry every frame),
  // never above the cap.
  static constexpr double kMinRecheckSeconds = 1.0;
  static constexpr double kMaxRecheckSeconds = 64.0;

  // Failed loads per format since the last successful one (while recheckAfterLoadFailed).
  int bannerRecheckCounter = 0;
  int interRecheckCounter = 0;
  int rewardedRecheckCounter = 0;
  int appOpenRecheckCounter = 0;
  int mrecRecheckCounter = 0;

  virtual void Init() = 0;
  virtual void ShowBanner(int id) = 0;
  virtual void ShowBanner(int id, BannerAdSize size, AdPosition position, bool isCollabsible) = 0;
  virtual void HideBanner(int id) = 0;
  virtual void DestroyBanner(int id) = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsInterstitialLoaded() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void ShowRewardedVideo() = 0;
  // Shows; runs onVideoComplete at most once, when the user earns the reward.
  virtual void ShowRewardedVideo(std::function<void()> onVideoComplete) = 0;
  virtual bool IsRewardedVideoLoaded() = 0;
  virtual bool IsAppOpenAdLoaded() = 0;
  virtual void ShowAppOpenAd() = 0;
  virtual void ShowMREC(AdPosition position) = 0;
  virtual void HideMREC() = 0;
  virtual void DestroyMREC() = 0;
  virtual void RecordImpression();

  // "TessaroStudio.AdmobAdsController": names the network in every log line.
  virtual std::string QualifiedName() const = 0;

  // The component whose engine timers run the load retries (the manager). Without one,
  // failed loads are counted but not retried.
  void SetHost(mh::Component* host);

 protected:
  // The reward callback of the rewarded video being shown.
  std::function<void()> OnRewarded;

  // A show with a callback: it runs at most once, on the first reward notice of this show.
  void ArmReward(std::function<void()> callback);
  // A show that keeps the earlier callback: it may run once more, for this show.
  void RearmReward() { rewardArmed_ = true; }
  // A reward notice from the SDK; later notices of the same show do nothing.
  void RunReward();

  // A load of `format` failed: while recheckAfterLoadFailed, counts it in `counter` and runs
  // `reload` after RecheckDelay(count) seconds of game time. It never gives up: a network without
  // fill now may fill later in the session. `reload` runs only while this adapter lives (and holds
  // it alive meanwhile), so it may capture the adapter itself.
  void RecheckAfterFailure(int& counter, const std::string& format, std::function<void()> reload);
  // The pause after the k-th failure in a row: recheckInterval x 2^(k-1) for the first
  // maxRecheckCount failures, then the cap.
  double RecheckDelay(int failures) const;
  // A load succeeded: the next failure starts counting from one again.
  static void ResetRecheck(int& counter) { counter = 0; }

  template <class Self>
  std::weak_ptr<Self> WeakSelf(Self* /*self*/) {
    return std::static_pointer_cast<Self>(weak_from_this().lock());
  }

 private:
  bool rewardArmed_ = false;
  mh::Ref<mh::Component> host_;
};

}  // namespace TessaroStudio
