#pragma once
// Our interface of the AppLovin plugin: a static facade over the SDK. The plugin reports ad
// events as short texts sent to the listener object registered by name; an
// AppLovinEventReceiver on that object hands them on. The implementation in this build is
// the simulation (SimAppLovin.cpp), answering per the AppLovin policy of AdSimulation.
//
// Event texts: LOADEDINTER, LOADINTERFAILED, DISPLAYEDINTER, HIDDENINTER, DISPLAYFAILEDINTER,
// LOADEDREWARDED, LOADREWARDEDFAILED, DISPLAYEDREWARDED, REWARDAPPROVED, HIDDENREWARDED,
// DISPLAYFAILEDREWARDED, LOADEDBANNER, LOADBANNERFAILED.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace mh::adsdk::applovin {

class AppLovin {
 public:
  // Banner position codes.
  static constexpr float AD_POSITION_CENTER = -10000;
  static constexpr float AD_POSITION_LEFT = -20000;
  static constexpr float AD_POSITION_RIGHT = -30000;
  static constexpr float AD_POSITION_TOP = -40000;
  static constexpr float AD_POSITION_BOTTOM = -50000;

  static void SetSdkKey(const std::string& key);
  static void InitializeSdk();
  static void SetTestAdsEnabled(const std::string& enabled);  // "true" or "false"
  static void SetAdListener(const std::string& objectName);
  static void SetAdPosition(float x, float y);
  static void ShowAd();  // the banner
  static void HideAd();
  static void PreloadInterstitial();  // default zone
  static bool HasPreloadedInterstitial();
  static void ShowInterstitial();
  static void LoadRewardedInterstitial();  // default zone
  static bool IsIncentInterstitialReady();
  static void ShowRewardedInterstitial();

  // What the plugin was told, for tests and the front-end.
  struct State {
    std::string sdkKey;
    std::string testAds;  // the text last passed to SetTestAdsEnabled
    std::string listenerName;
    bool initialized = false;
    float posX = AD_POSITION_CENTER;
    float posY = AD_POSITION_TOP;
    bool bannerShown = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
  };
  static const State& state();
  static void ResetForTests();
};

// Sits on the listener object; the plugin delivers its event texts here.
class AppLovinEventReceiver : public Component {
 public:
  std::function<void(const std::string&)> onEvent;
  void Receive(const std::string& ev) {
    if (onEvent) onEvent(ev);
  }
};

}  // namespace mh::adsdk::applovin
