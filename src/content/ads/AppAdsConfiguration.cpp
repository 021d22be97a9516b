/*
 * Writes this app's advert settings over whatever the given configuration held: identity,
 * networks, placements, retries and network ids. The placement list and the ids are replaced
 * whole, so a second call leaves the same result instead of adding to the first.
 */
#include "content/ads/AppAdsConfiguration.h"

#include "build_settings.h"

namespace mh::content {

using namespace TessaroStudio;

void ApplyAppAdsConfiguration(AdsConfiguration& ads) {
  ads.appName = "Minihub";
  ads.bundleIdentifier = mh::build::kBundleId;
  ads.appleId.reset();
  ads.platform = Platform::Google;
  ads.adShowMechanism = AdShowMechanism::Priority;
  ads.stopShowingAds = false;
  ads.useTestAds = true;
  ads.appOpenAd = AppOpenAdNetwork::Admob;

  Placement hub;
  hub.name = PlacementName::MainMenu;
  hub.bannerAd = BannerAdNetwork::Admob;
  hub.bannerAdSize = BannerAdSize::StandardBanner;
  hub.bannerAdPosition = AdPosition::Bottom;
  hub.allowBannerCollabsible = false;
  // The hub names no interstitial or rewarded network: both failovers are None and neither
  // sequence is set.
  hub.failOverInterstitialAd = InterstitialAdNetwork::None;
  hub.failOverRewardedAd = RewardedVideoAdNetwork::None;
  hub.mrecAd = MRECAdNetwork::Admob;
  hub.mrecAdPosition = AdPosition::Bottom;

  Placement gameplay;
  gameplay.name = PlacementName::Gameplay;
  gameplay.bannerAd = BannerAdNetwork::None;
  gameplay.interstitialAdSequence = {InterstitialAdNetwork::Admob, InterstitialAdNetwork::Unity,
                                     InterstitialAdNetwork::Applovin};
  // Each failover here repeats a network that is already in its sequence.
  gameplay.failOverInterstitialAd = InterstitialAdNetwork::Admob;
  gameplay.rewardedVideoAdSequence = {RewardedVideoAdNetwork::Admob, RewardedVideoAdNetwork::Unity};
  gameplay.failOverRewardedAd = RewardedVideoAdNetwork::Unity;
  gameplay.mrecAd = MRECAdNetwork::None;
  gameplay.mrecAdPosition = AdPosition::Bottom;

  // Position is the key: hub is 0 and gameplay is 1, matching kHubPlacement and
  // kGameplayPlacement. Change the order and those constants together.
  ads.placements = {hub, gameplay};

  // A failed load is tried again after 2, 4 and 8 seconds.
  ads.settings.retryAfterFailingToLoadAd = true;
  ads.settings.maxRetryCount = 3;
  ads.settings.retryInterval = 2.0f;

  // In test mode AdMob uses the vendor's test units; the other networks take these.
  ads.adIds = AdIds{};
  // The ids were just reset, so those not set below keep their defaults.
  ads.adIds.unityAdsGameId = "minihub-unity-game";
  ads.adIds.unityAdsInterstitialPlacementId = "Interstitial_Android";
  ads.adIds.unityAdsRewardedPlacementId = "Rewarded_Android";
  ads.adIds.applovinSdkKey = "minihub-applovin-sdk-key";
}

}  // namespace mh::content
