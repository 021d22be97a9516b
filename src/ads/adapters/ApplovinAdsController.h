#pragma once
// The AppLovin adapter: one banner at a time, interstitials and rewarded (incentivised)
// interstitials, through the AppLovin plugin. The plugin's event texts arrive through a
// receiver on the "ApplovinAdsEventListener" object made by Init.
#include "ads/adapters/AdNetworkBase.h"

namespace TessaroStudio {

class ApplovinAdsController : public AdNetworkBase {
 public:
  std::string SDK_KEY = "YOUR_SDK_KEY_HERE";
  bool isTestMode = true;

  static constexpr const char* kListenerObjectName = "ApplovinAdsEventListener";
  // The plugin's position codes for an AdPosition.
  static std::pair<float, float> PositionCodes(AdPosition position);

  void Init() override;
  void ShowBanner(int id) override;
  void ShowBanner(int id, BannerAdSize size, AdPosition position, bool isCollabsible) override;
  void HideBanner(int id) override;
  void DestroyBanner(int id) override;
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  bool IsInterstitialLoaded() override;
  void LoadRewardedVideo() override;
  void ShowRewardedVideo() override;
  void ShowRewardedVideo(std::function<void()> onVideoComplete) override;
  bool IsRewardedVideoLoaded() override;
  bool IsAppOpenAdLoaded() override;
  void ShowAppOpenAd() override;
  void ShowMREC(AdPosition position) override;
  void HideMREC() override;
  void DestroyMREC() override;
  std::string QualifiedName() const override { return "TessaroStudio.ApplovinAdsController"; }

  void onAppLovinEventReceived(const std::string& ev);

 private:
  float bannerPosX = -10000;
  float bannerPosY = -40000;
};

}  // namespace TessaroStudio
