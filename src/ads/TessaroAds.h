#pragma once
// The mediation manager: one scene-surviving component through which the app asks for every
// ad. At start-up it fetches the remote configuration, builds one adapter per configured
// network and initialises them 0.5 s apart; then it picks a network per request from the
// placement's configuration and writes one log line per step. Every call into it is traced as
// {"kind":"ad","call":...,"placement":...}.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/adapters/AdNetworkBase.h"
#include "ads/config/AdTypes.h"
#include "platform/core/Event.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/net/HttpExchange.h"

namespace TessaroStudio {

class TessaroAds : public mh::PersistentSingleton<TessaroAds>, public AdsConfiguration {
 public:
  static constexpr const char* kSingletonName = "TessaroAds";
  using Callback = std::function<void()>;

  TessaroAds();
  ~TessaroAds() override;

  // Process-wide events; subscribe with AddListener, unsubscribe with RemoveListener.
  static inline mh::Event<> OnInterstitialAdShown;
  static inline mh::Event<> OnRewardedAdShown;
  static inline mh::Event<> OnRewardedVideoComplete;  // the reward callback when a caller passes none

  // Lifecycle.
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focusStatus) override;

  void SkipNextAppOpenAdShowCall();

  // Banners and MRECs.
  void ShowBanner(int sceneIndex);
  void ShowBanner(PlacementName sceneName);
  void HideBanner(int sceneIndex);
  void HideBanner(PlacementName sceneName);
  void DestroyBanner(int sceneIndex);
  void DestroyBanner(PlacementName sceneName);
  void ShowMREC(int placementIndex);
  void ShowMREC(PlacementName placementName);
  void HideMREC(int placementIndex);
  void HideMREC(PlacementName placementName);
  void DestroyMREC(int placementIndex);
  void DestroyMREC(PlacementName placementName);

  // Interstitials.
  void LoadInterstitial();
  void ShowInterstitial(int sceneIndex);
  void ShowInterstitial(PlacementName sceneName);
  bool IsInterstitialLoaded(int sceneIndex);
  bool IsInterstitialLoaded(PlacementName sceneName);

  // Rewarded videos. `_onRewarded` runs at most once, on the main thread, only when the user
  // earned the reward.
  void LoadRewardedVideo();
  void ShowRewardedVideo(int sceneIndex, Callback _onRewarded = nullptr);
  void ShowRewardedVideo(PlacementName sceneName, Callback _onRewarded = nullptr);
  bool IsRewardedVideoLoaded(int sceneIndex);
  bool IsRewardedVideoLoaded(PlacementName sceneName);

  void ShowAppOpenAd();
  // Stops every ad but rewarded videos, now and on every later launch ("REMOVE_ADS" = 1).
  void HideAllAds();

  // Pushes the app-data document to the configuration server; returns its reply. Throws on
  // network and server errors.
  std::string SyncApp();

  // Look-ups: the registered adapter serving a configured value, or none.
  template <class T>
  T* FindAdnetworkFromNetworksList() const {
    for (const auto& n : adNetworks) {
      const AdNetworkBase& registered = *n;
      if (typeid(registered) == typeid(T)) return static_cast<T*>(n.get());
    }
    return nullptr;
  }
  AdNetworkBase* FindAppOpenAdNetwork(AppOpenAdNetwork value) const;
  AdNetworkBase* FindMrecNetwork(MRECAdNetwork value) const;
  AdNetworkBase* FindBannerAdNetwork(BannerAdNetwork value) const;
  AdNetworkBase* FindInterstitialAdNetwork(InterstitialAdNetwork value) const;
  AdNetworkBase* FindRewardedAdNetwork(RewardedVideoAdNetwork value) const;

  // Run-time state, read-only (tools, the test console, tests).
  const std::vector<std::shared_ptr<AdNetworkBase>>& registry() const { return adNetworks; }
  bool appOpenAllowedOnNextFocus() const { return canShowAppOpenAd; }
  int roundRobinInterstitialPosition() const { return roundRobinInterstitialAdIndex; }
  int roundRobinRewardedVideoPosition() const { return roundRobinRewardedVideoAdIndex; }
  bool startupFinished() const { return startupFinished_; }

  // Where the start-up's configuration fetch runs. Off the frame loop the frames (the splash)
  // go on while it waits, and the start-up continues on the main thread in the first frame
  // after the fetch ended: the desktop game. In place, the first frame waits for it, so a
  // headless run's trace does not depend on the network's speed: the default.
  static void SetFetchOffFrameLoop(bool off) { fetchOffFrameLoop_ = off; }

 private:
  // Start-up steps.
  void RunStartup();
  // The fetch off the frame loop; the start-up goes on when it has ended.
  mh::Routine FetchOffFrameLoop();
  // The steps after the fetch, on the fetched document (empty: the scene's configuration).
  void ContinueStartup(const std::string& document);
  // A fetch's document; a failed fetch is said to leave the built-in configuration.
  void ContinueAfterFetch(const std::string& document);
  void LoadIdsFromServer(const std::string& document);
  void CacheAllAdNetworks();
  void CacheAdNetwork(AppOpenAdNetwork value);
  void CacheAdNetwork(BannerAdNetwork value);
  void CacheAdNetwork(InterstitialAdNetwork value);
  void CacheAdNetwork(RewardedVideoAdNetwork value);
  void CacheAdNetwork(MRECAdNetwork value);
  template <class T>
  void CacheAdapter();
  void InsertAdNetworkToAdNetworksList(std::shared_ptr<AdNetworkBase> adapter);
  void AssignIdsToEachNetwork();
  void ApplySettingsToEachNetwork();
  mh::Routine InitializeAdNetworks();
  std::string GenerateAppDataJson() const;

  // By-position bodies (the public forms trace the call, then run these).
  bool InRange(int index) const;
  int IndexOf(PlacementName name) const;
  void ShowBannerAt(int i);
  void HideBannerAt(int i);
  void DestroyBannerAt(int i);
  void ShowMRECAt(int i);
  void HideMRECAt(int i);
  void DestroyMRECAt(int i);
  // True (with a warning line) while a full-screen ad holds the screen: a second show request
  // must not use up another network's loaded ad or raise the shown event again.
  static bool FullScreenAdShowing(const char* words);
  void ShowInterstitialAt(int i);
  bool IsInterstitialLoadedAt(int i);
  void ShowRewardedVideoAt(int i, Callback onRewarded);
  bool IsRewardedVideoLoadedAt(int i);
  // The two addressing forms of every operation: trace the call, then run `atPosition` for the
  // position (refused outside the placements) or for the first placement of that name (nothing
  // when there is none).
  void ByPosition(const char* call, int index, const std::function<void(int)>& atPosition);
  void ByName(const char* call, PlacementName name, const std::function<void(int)>& atPosition);
  bool IsLoadedByName(const char* call, PlacementName name, bool (TessaroAds::*atPosition)(int));
  // Shows through `adapter` after logging `successLine`; an error is logged, not raised.
  void TryShowInterstitial(AdNetworkBase& adapter, const std::string& successLine);
  void TryShowRewarded(AdNetworkBase& adapter, const std::string& successLine, const Callback& callback);

  std::vector<std::shared_ptr<AdNetworkBase>> adNetworks;
  bool canShowAppOpenAd = false;
  int roundRobinInterstitialAdIndex = 0;
  int roundRobinRewardedVideoAdIndex = 0;
  bool startupFinished_ = false;
  std::unique_ptr<mh::net::HttpExchange> fetch_;
  static inline bool fetchOffFrameLoop_ = false;
  std::vector<std::pair<mh::Event<>*, int>> subscriptions_;
};

}  // namespace TessaroStudio
