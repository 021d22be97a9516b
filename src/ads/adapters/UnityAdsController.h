/*
 * Declares the class that turns adapter calls into Unity Ads requests and receives the outcomes
 * through three listener interfaces. Init reads the game id and the test flag, so both must be set
 * before it runs, while the placement ids are read again at each request and callback. The
 * readiness queries return private flags and do not ask the SDK.
 */
#pragma once
// The Unity Ads adapter: interstitials and rewarded videos. It is also the SDK's listener for
// initialisation, loading and showing.
#include "ads/adapters/AdNetworkBase.h"
#include "platform/adsdk/UnityAds.h"

namespace TessaroStudio {

class UnityAdsController : public AdNetworkBase,
                           public mh::adsdk::unityads::IUnityAdsInitializationListener,
                           public mh::adsdk::unityads::IUnityAdsLoadListener,
                           public mh::adsdk::unityads::IUnityAdsShowListener {
 public:
  std::string gameId;
  // The two placement ids must differ: callbacks compare with this one first, so a shared id would
  // count every rewarded event as an interstitial one.
  std::string interstitialPlacementId = "Interstitial_Android";
  std::string rewardedVideoPlacementId = "Rewarded_Android";
  bool isTestMode = true;

  void Init() override;
  void ShowBanner(int id) override;
  void ShowBanner(int id, BannerAdSize size, AdPosition position, bool isCollabsible) override;
  void HideBanner(int id) override;
  void DestroyBanner(int id) override;
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  bool IsInterstitialLoaded() override { return isInterstitialLoaded; }
  void LoadRewardedVideo() override;
  void ShowRewardedVideo() override;
  void ShowRewardedVideo(std::function<void()> onVideoComplete) override;
  bool IsRewardedVideoLoaded() override { return isRewardedLoaded; }
  bool IsAppOpenAdLoaded() override;
  void ShowAppOpenAd() override;
  void ShowMREC(AdPosition position) override;
  void HideMREC() override;
  void DestroyMREC() override;
  std::string QualifiedName() const override { return "TessaroStudio.UnityAdsController"; }

  using InitError = mh::adsdk::unityads::UnityAdsInitializationError;
  using LoadError = mh::adsdk::unityads::UnityAdsLoadError;
  using ShowError = mh::adsdk::unityads::UnityAdsShowError;
  using CompletionState = mh::adsdk::unityads::UnityAdsShowCompletionState;
  void OnInitializationComplete() override;
  void OnInitializationFailed(InitError error, const std::string& message) override;
  void OnUnityAdsAdLoaded(const std::string& placementId) override;
  void OnUnityAdsFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) override;
  void OnUnityAdsShowFailure(const std::string& placementId, ShowError error, const std::string& message) override;
  void OnUnityAdsShowStart(const std::string& placementId) override;
  void OnUnityAdsShowClick(const std::string& placementId) override;
  void OnUnityAdsShowComplete(const std::string& placementId, CompletionState state) override;

 private:
  // Sends the request without looking at the ready flags; the callers decide whether a load is
  // needed.
  void RequestLoad(const std::string& placementId);
  void RequestShow(const std::string& placementId);
  // Expects a ready rewarded ad and a reward already armed, which both ShowRewardedVideo overloads
  // see to before calling it.
  void ShowLoadedRewarded();
  // True from the loaded callback until the ad is shown or a load or show fails.
  bool isInterstitialLoaded = false;
  bool isRewardedLoaded = false;
};

}  // namespace TessaroStudio
