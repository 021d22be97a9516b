/*
 * Serves interstitials and rewarded videos by sending load and show requests to Unity Ads and
 * acting on the callbacks that answer them. Two flags record which placement has an ad ready: the
 * loaded callback sets them, and a show request or a failure clears them. A finished or failed
 * show requests the next ad for the same placement, while a failed load goes to the recheck helper
 * with a counter kept per format.
 */
#include "ads/adapters/UnityAdsController.h"

#include "platform/core/Log.h"

namespace TessaroStudio {

namespace ua = mh::adsdk::unityads;
using mh::Log;

namespace {
// The noreturn mark lets IsAppOpenAdLoaded, which has a bool result, end in this call without a
// return statement.
[[noreturn]] void NotServed(const char* operation) {
  throw NotImplementedException(std::string("UnityAdsController.") + operation);
}
}  // namespace

void UnityAdsController::Init() {
  Log::Info("UnityAdsController Init() Called!");
  ua::Advertisement::Initialize(gameId, isTestMode, WeakSelf(this));
}

void UnityAdsController::OnInitializationComplete() {
  Log::Info("UnityAds Initialization Completed!");
  // Only the interstitial is requested here; the first rewarded load waits for a call to
  // LoadRewardedVideo.
  LoadInterstitial();
}

void UnityAdsController::OnInitializationFailed(InitError, const std::string&) {
  Log::Info("UnityAds Initialization Failed!");
}

void UnityAdsController::RequestLoad(const std::string& placementId) {
  ua::Advertisement::Load(placementId, WeakSelf(this));
}

void UnityAdsController::RequestShow(const std::string& placementId) {
  ua::Advertisement::Show(placementId, WeakSelf(this));
}

void UnityAdsController::LoadInterstitial() {
  // The flag marks a finished load, not one under way, so a call made before the answer arrives
  // sends another request.
  if (!isInterstitialLoaded) RequestLoad(interstitialPlacementId);
}

void UnityAdsController::LoadRewardedVideo() {
  Log::Info("Loading Unity Rewarded Ad ");
  if (!isRewardedLoaded) RequestLoad(rewardedVideoPlacementId);
}

void UnityAdsController::OnUnityAdsAdLoaded(const std::string& placementId) {
  // Answers are matched against the current ids, so an id changed between request and answer
  // leaves that answer ignored.
  if (placementId == interstitialPlacementId) {
    isInterstitialLoaded = true;
    ResetRecheck(interRecheckCounter);
    Log::Info("UnityAds interstitial loaded!");
  } else if (placementId == rewardedVideoPlacementId) {
    isRewardedLoaded = true;
    ResetRecheck(rewardedRecheckCounter);
    Log::Info("UnityAds Rewarded loaded!");
  }
}

void UnityAdsController::OnUnityAdsFailedToLoad(const std::string& placementId, LoadError error, const std::string&) {
  if (placementId == interstitialPlacementId) {
    isInterstitialLoaded = false;
    Log::Info(std::string("UnityAds Interstitial Failed to Load! Error: ") + ua::ToString(error));
    // The retry goes back through LoadInterstitial, which requests nothing while the flag is true;
    // that is why the flag is cleared first.
    RecheckAfterFailure(interRecheckCounter, "interstitial", [this] { LoadInterstitial(); });
  } else if (placementId == rewardedVideoPlacementId) {
    isRewardedLoaded = false;
    Log::Info(std::string("UnityAds Rewarded Failed to Load! Error: ") + ua::ToString(error));
    RecheckAfterFailure(rewardedRecheckCounter, "rewarded", [this] { LoadRewardedVideo(); });
  }
}

void UnityAdsController::ShowInterstitial() {
  if (!isInterstitialLoaded) {
    // With no ad ready, this call becomes a load request and shows nothing, unlike the rewarded
    // methods, which just return.
    RequestLoad(interstitialPlacementId);
    return;
  }
  RequestShow(interstitialPlacementId);
  isInterstitialLoaded = false;
}

void UnityAdsController::ShowRewardedVideo(std::function<void()> onVideoComplete) {
  if (!isRewardedLoaded) return;
  // The reward is armed only after the readiness check, so a call that shows nothing leaves the
  // reward state untouched.
  ArmReward(std::move(onVideoComplete));
  ShowLoadedRewarded();
}

void UnityAdsController::ShowRewardedVideo() {
  if (!isRewardedLoaded) return;
  RearmReward();
  ShowLoadedRewarded();
}

void UnityAdsController::ShowLoadedRewarded() {
  RequestShow(rewardedVideoPlacementId);
  // The placement is spent once shown: the next load fetches a fresh ad.
  isRewardedLoaded = false;
}

void UnityAdsController::OnUnityAdsShowFailure(const std::string& placementId, ShowError error,
                                               const std::string& message) {
  Log::Info(std::string("UnityAds Show Failure. error=") + ua::ToString(error) + " message= " + message);
  // The ad that failed to present is spent: load the next one.
  if (placementId == interstitialPlacementId) {
    isInterstitialLoaded = false;
    LoadInterstitial();
  } else if (placementId == rewardedVideoPlacementId) {
    isRewardedLoaded = false;
    LoadRewardedVideo();
  }
}

void UnityAdsController::OnUnityAdsShowStart(const std::string&) {}
void UnityAdsController::OnUnityAdsShowClick(const std::string&) {}

void UnityAdsController::OnUnityAdsShowComplete(const std::string& placementId, CompletionState state) {
  // Any state other than COMPLETED gives no reward, but still reaches the reload below.
  if (placementId == rewardedVideoPlacementId && state == CompletionState::COMPLETED) {
    Log::Info("UnityAds RewardedAd Finished Successfully");
    RunReward();
  }
  if (placementId == interstitialPlacementId)
    LoadInterstitial();
  else if (placementId == rewardedVideoPlacementId)
    LoadRewardedVideo();
}

void UnityAdsController::ShowBanner(int) { NotServed("ShowBanner"); }
void UnityAdsController::ShowBanner(int, BannerAdSize, AdPosition, bool) { NotServed("ShowBanner"); }
void UnityAdsController::HideBanner(int) { NotServed("HideBanner"); }
void UnityAdsController::DestroyBanner(int) { NotServed("DestroyBanner"); }
// Throws rather than answering false, so a caller cannot use it as a harmless query.
bool UnityAdsController::IsAppOpenAdLoaded() { NotServed("IsAppOpenAdLoaded"); }
void UnityAdsController::ShowAppOpenAd() { NotServed("ShowAppOpenAd"); }
void UnityAdsController::ShowMREC(AdPosition) { NotServed("ShowMREC"); }
void UnityAdsController::HideMREC() { NotServed("HideMREC"); }
void UnityAdsController::DestroyMREC() { NotServed("DestroyMREC"); }

}  // namespace TessaroStudio
