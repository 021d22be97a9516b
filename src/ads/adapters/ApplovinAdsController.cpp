/*
 * Drives AppLovin through its static plugin calls, with no ad objects held here. Results come back
 * as text events to a listener object created in Init, and onAppLovinEventReceived turns them into
 * reloads, retries, counter resets and rewards. Banner ids are ignored, since every banner call
 * acts on the plugin's one banner. App-open and MREC calls throw NotImplementedException.
 */
#include "ads/adapters/ApplovinAdsController.h"

#include "platform/adsdk/AppLovin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace TessaroStudio {

using mh::Log;
using mh::adsdk::applovin::AppLovin;

namespace {
// Marked noreturn so that IsAppOpenAdLoaded, which returns bool, can consist of this call alone.
[[noreturn]] void NotServed(const char* operation) {
  throw NotImplementedException(std::string("ApplovinAdsController.") + operation);
}
// Events are matched by substring, so a keyword is found even when other text surrounds it.
bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

// Gives the horizontal code first and the vertical one second, the order SetAdPosition takes:
// BottomLeft becomes LEFT, BOTTOM. A value outside the enum gives the top centre.
std::pair<float, float> ApplovinAdsController::PositionCodes(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return {AppLovin::AD_POSITION_CENTER, AppLovin::AD_POSITION_TOP};
    case AdPosition::TopLeft:
      return {AppLovin::AD_POSITION_LEFT, AppLovin::AD_POSITION_TOP};
    case AdPosition::TopRight:
      return {AppLovin::AD_POSITION_RIGHT, AppLovin::AD_POSITION_TOP};
    case AdPosition::Bottom:
      return {AppLovin::AD_POSITION_CENTER, AppLovin::AD_POSITION_BOTTOM};
    case AdPosition::BottomLeft:
      return {AppLovin::AD_POSITION_LEFT, AppLovin::AD_POSITION_BOTTOM};
    case AdPosition::BottomRight:
      return {AppLovin::AD_POSITION_RIGHT, AppLovin::AD_POSITION_BOTTOM};
  }
  return {AppLovin::AD_POSITION_CENTER, AppLovin::AD_POSITION_TOP};
}

void ApplovinAdsController::Init() {
  Log::Info("ApplovinAdsController Init() Called!");
  if (mh::World* world = mh::World::Current()) {
    mh::GameObject* listener = world->CreateObject(kListenerObjectName);
    // The listener must survive scene changes, or later ad events would have no receiver.
    listener->DontDestroyOnLoad();
    auto* receiver = listener->AddComponent<mh::adsdk::applovin::AppLovinEventReceiver>();
    auto weak = WeakSelf(this);
    // The listener object can outlive the adapter, so it holds it weakly and drops events once it
    // is gone.
    receiver->onEvent = [weak](const std::string& ev) {
      if (auto self = weak.lock()) self->onAppLovinEventReceived(ev);
    };
  }
  AppLovin::SetSdkKey(SDK_KEY);
  AppLovin::InitializeSdk();
  AppLovin::SetTestAdsEnabled(isTestMode ? "true" : "false");
  // Must be the same name as the object created above, as the plugin finds its listener by name.
  AppLovin::SetAdListener(kListenerObjectName);
  AppLovin::PreloadInterstitial();
}

void ApplovinAdsController::ShowBanner(int, BannerAdSize, AdPosition position, bool) {
  // Both codes are kept so that ShowBanner(id) can repeat the last position.
  std::tie(bannerPosX, bannerPosY) = PositionCodes(position);
  AppLovin::SetAdPosition(bannerPosX, bannerPosY);
  AppLovin::ShowAd();
}

void ApplovinAdsController::ShowBanner(int) {
  AppLovin::SetAdPosition(bannerPosX, bannerPosY);
  AppLovin::ShowAd();
}

void ApplovinAdsController::HideBanner(int) { AppLovin::HideAd(); }
// There is no view to free, so destroying only hides; a later ShowBanner brings the banner back.
void ApplovinAdsController::DestroyBanner(int) { AppLovin::HideAd(); }

void ApplovinAdsController::LoadInterstitial() { AppLovin::PreloadInterstitial(); }
bool ApplovinAdsController::IsInterstitialLoaded() { return AppLovin::HasPreloadedInterstitial(); }
void ApplovinAdsController::ShowInterstitial() {
  // Does nothing when no ad is preloaded. The next one comes from the event handler, which loads
  // after a close and retries after a failure.
  if (AppLovin::HasPreloadedInterstitial()) AppLovin::ShowInterstitial();
}

void ApplovinAdsController::LoadRewardedVideo() { AppLovin::LoadRewardedInterstitial(); }
bool ApplovinAdsController::IsRewardedVideoLoaded() { return AppLovin::IsIncentInterstitialReady(); }

void ApplovinAdsController::ShowRewardedVideo(std::function<void()> onVideoComplete) {
  // Armed before the show, so that the reward event finds the callback in place.
  ArmReward(std::move(onVideoComplete));
  AppLovin::ShowRewardedInterstitial();
}

void ApplovinAdsController::ShowRewardedVideo() {
  Log::Info("Dont use applovin rewarded Video. It produces exceptions. SDK need to be Updated");
  if (AppLovin::IsIncentInterstitialReady()) {
    // Armed only when an ad is ready, so a call that shows nothing leaves the reward state alone.
    RearmReward();
    AppLovin::ShowRewardedInterstitial();
  }
}

// The first matching branch wins. The keywords don't contain one another: LOADINTERFAILED, for
// example, doesn't contain LOADEDINTER, so a failure can't be taken for a success and reset the
// counter.
void ApplovinAdsController::onAppLovinEventReceived(const std::string& ev) {
  if (Has(ev, "LOADINTERFAILED") || Has(ev, "HIDDENINTER")) {
    if (Has(ev, "LOADINTERFAILED")) {
      // Capturing this is allowed because RecheckAfterFailure locks the adapter before it runs the
      // reload. The check inside skips the load if an interstitial has arrived during the pause.
      RecheckAfterFailure(interRecheckCounter, "interstitial", [this] {
        if (!IsInterstitialLoaded()) LoadInterstitial();
      });
    } else {
      // Nothing else asks the plugin for the next interstitial: without this load the network
      // serves one per session.
      LoadInterstitial();
    }
  } else if (Has(ev, "LOADREWARDEDFAILED") || Has(ev, "HIDDENREWARDED")) {
    // A hidden rewarded video also enters this branch, but it triggers no load and no retry.
    if (Has(ev, "LOADREWARDEDFAILED"))
      RecheckAfterFailure(rewardedRecheckCounter, "rewarded", [this] {
        if (!IsRewardedVideoLoaded()) LoadRewardedVideo();
      });
  } else if (Has(ev, "REWARDAPPROVED")) {
    // Runs the callback at most once per armed show, however many approvals arrive.
    RunReward();
  } else if (Has(ev, "LOADEDINTER")) {
    ResetRecheck(interRecheckCounter);
  } else if (Has(ev, "LOADEDREWARDED")) {
    ResetRecheck(rewardedRecheckCounter);
  } else if (Has(ev, "DISPLAYFAILEDINTER")) {
    // The ad that failed to present is spent: load the next one.
    LoadInterstitial();
  } else if (Has(ev, "DISPLAYFAILEDREWARDED")) {
    LoadRewardedVideo();
  }
}

// This call and the four below throw instead of returning a default, so callers must not send
// app-open or MREC requests to this adapter unless they catch the exception.
bool ApplovinAdsController::IsAppOpenAdLoaded() { NotServed("IsAppOpenAdLoaded"); }
void ApplovinAdsController::ShowAppOpenAd() { NotServed("ShowAppOpenAd"); }
void ApplovinAdsController::ShowMREC(AdPosition) { NotServed("ShowMREC"); }
void ApplovinAdsController::HideMREC() { NotServed("HideMREC"); }
void ApplovinAdsController::DestroyMREC() { NotServed("DestroyMREC"); }

}  // namespace TessaroStudio
