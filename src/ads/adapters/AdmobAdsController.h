/*
 * Declares the adapter's state: ad unit ids, the live ad objects, and the listener ids needed to
 * detach from them. The ids and isTestMode have to be set before Init, which starts the first
 * loads. Ad objects are shared pointers that the load callbacks fill in, so a null pointer means
 * that nothing has been loaded or created yet.
 */
#pragma once
// The AdMob adapter: the one network that serves all five formats.
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <optional>

#include "ads/adapters/AdNetworkBase.h"
#include "platform/adsdk/GoogleMobileAds.h"

namespace TessaroStudio {

class AdmobAdsController : public AdNetworkBase {
 public:
  // In test mode Init overwrites all five ids with the constants below.
  OptionalText bannerId;
  OptionalText interstitialId;
  OptionalText rewardedVideoId;
  OptionalText appOpenAdId;
  OptionalText mrecId;
  bool isTestMode = true;
  // One view per banner id; an entry exists from the first show until DestroyBanner.
  std::map<std::int32_t, std::shared_ptr<mh::adsdk::gma::BannerView>> bannerViews;
  std::shared_ptr<mh::adsdk::gma::InterstitialAd> interstitial;
  std::shared_ptr<mh::adsdk::gma::RewardedAd> rewardBasedVideo;
  // Size, position and the collapsible flag are shared by all banner ids and used when a view is
  // created.
  mh::adsdk::gma::AdSize bannerAdSize = mh::adsdk::gma::AdSize::Banner();
  mh::adsdk::gma::AdPosition bannerAdPosition = mh::adsdk::gma::AdPosition::Top;
  bool allowBannerCollabsible = false;
  std::shared_ptr<mh::adsdk::gma::AppOpenAd> appOpenAd;
  // Empty until the first app-open ad has loaded; ShowAppOpenAd then treats the ad as unavailable.
  std::optional<std::time_t> appOpenExpireTime;
  static constexpr std::chrono::hours APP_OPEN_TIMEOUT{4};
  // Follows the ad's opened and closed events rather than the call to Show, and blocks a second
  // show in between.
  bool isShowingAppOpenAd = false;
  std::shared_ptr<mh::adsdk::gma::BannerView> mrecAdView;
  mh::adsdk::gma::AdPosition mrecAdPosition = mh::adsdk::gma::AdPosition::Top;

  // The vendor's published test ad units.
  static constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kTestMrecId = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* kTestAppOpenId = "ca-app-pub-3940256099942544/9257395921";

  static mh::adsdk::gma::AdPosition MapPosition(AdPosition position);
  static mh::adsdk::gma::AdSize MapSize(BannerAdSize size);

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
  std::string QualifiedName() const override { return "TessaroStudio.AdmobAdsController"; }

  void LoadAndShowBanner(int id);
  void LoadAppOpenAd();

 private:
  // Ids returned by AddListener, needed for RemoveListener. Banners and MRECs fill loaded and
  // failed; full-screen ads fill failed and closed, and app-open ads opened as well.
  struct Handlers {
    int loaded = 0, failed = 0, closed = 0, opened = 0;
  };
  void LoadAndShowMREC();
  void ShowRewarded();
  void AttachBannerHandlers(int id, mh::adsdk::gma::BannerView& view);
  void AttachMrecHandlers(mh::adsdk::gma::BannerView& view);
  template <class Ad>
  static void Detach(Ad& ad, const Handlers& h);
  mh::adsdk::gma::AdRequest BannerRequest() const;
  static std::time_t Now();

  // Both maps use the same keys as bannerViews and are erased along with it in DestroyBanner.
  std::map<std::int32_t, Handlers> bannerHandlers_;
  std::map<std::int32_t, mh::adsdk::gma::AdRequest> bannerRequests_;
  Handlers mrecHandlers_, interstitialHandlers_, rewardedHandlers_, appOpenHandlers_;
};

}  // namespace TessaroStudio
