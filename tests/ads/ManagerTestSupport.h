#pragma once
// A manager started in a headless world on a configuration built per test.
#include <string>
#include <vector>

#include "AdsTestSupport.h"

namespace adstest {

using namespace TessaroStudio;

inline Placement MakePlacement(PlacementName name, BannerAdNetwork banner, std::vector<InterstitialAdNetwork> inter,
                               InterstitialAdNetwork interFailOver, std::vector<RewardedVideoAdNetwork> rewarded,
                               RewardedVideoAdNetwork rewardedFailOver, MRECAdNetwork mrec = MRECAdNetwork::None) {
  Placement p;
  p.name = name;
  p.bannerAd = banner;
  p.interstitialAdSequence = std::move(inter);
  p.failOverInterstitialAd = interFailOver;
  p.rewardedVideoAdSequence = std::move(rewarded);
  p.failOverRewardedAd = rewardedFailOver;
  p.mrecAd = mrec;
  p.mrecAdPosition = AdPosition::Bottom;
  return p;
}

class AdsManager : public AdsWorld {
 protected:
  // Identifiers every simulated network accepts.
  static void UsableIds(AdsConfiguration& ads) {
    ads.adIds.unityAdsGameId = "game-1";
    ads.adIds.unityAdsInterstitialPlacementId = "Interstitial_Android";
    ads.adIds.unityAdsRewardedPlacementId = "Rewarded_Android";
    ads.adIds.applovinSdkKey = "key-1";
  }

  // Starts a manager on `placements`, lets the adapters initialise and load, then clears the log.
  TessaroAds* Start(std::vector<Placement> placements, AdShowMechanism mechanism = AdShowMechanism::Priority,
                    AppOpenAdNetwork appOpen = AppOpenAdNetwork::None, bool preloadRewarded = false) {
    ads = MakeManager([&](TessaroAds& a) {
      UsableIds(a);
      a.placements = std::move(placements);
      a.adShowMechanism = mechanism;
      a.appOpenAd = appOpen;
    });
    if (preloadRewarded) {
      ads->LoadRewardedVideo();
      Run(1.0);
    }
    log.Clear();
    return ads;
  }

  // The lines one call writes while it runs.
  template <class F>
  std::vector<std::string> LinesOf(F&& call) {
    log.Clear();
    call();
    return Lines();
  }

  // Lets the full-screen ad on screen finish and the networks load again.
  void Settle() { Run(3.0); }

  TessaroAds* ads = nullptr;
};

// The manager's lines, written out.
inline std::string Shown(const std::string& what, const std::string& cls, int i) {
  return "<color=green><b>SUCCESS:</b></color> " + what + " <color=blue>TessaroStudio." + cls +
         "</color> at scene index " + std::to_string(i);
}
inline std::string NotReady(const std::string& what, const std::string& cls, int i) {
  return "<color=yellow><b>WARNING:</b></color> Couldn't load " + what + " <color=blue>TessaroStudio." + cls +
         "</color> at scene index " + std::to_string(i) + ". Trying for another network";
}
inline std::string NoAdapter(const std::string& what, const std::string& value, int i) {
  return "<color=red><b>ERROR:</b></color> Couldn't find " + what + " <color=blue>" + value +
         "</color> at scene index " + std::to_string(i);
}

}  // namespace adstest
