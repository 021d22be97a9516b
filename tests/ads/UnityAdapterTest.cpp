// The Unity Ads adapter over the simulated Unity Ads SDK.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "ads/adapters/UnityAdsController.h"
#include "platform/core/GameObject.h"

using namespace TessaroStudio;
using mh::adsdk::AdNetworkId;
using mh::adsdk::ViewerAction;

namespace {

// Runs the Unity adapter against the simulated SDK and judges it by three things: its loaded
// flags, the lines it logs and the number of load calls the simulation has counted. Init must come
// first and settle, because it also requests the first interstitial; rewarded ads load only on
// request. Showing an ad spends it at once, and the end of the show requests the next one. Tests
// set the network policy before the step it should affect, then advance engine time past the delay
// in question.
class UnityAdapter : public adstest::AdsWorld {
 protected:
  // The host component and the game id are in place before any test calls Init; a test that needs
  // them otherwise changes them first.
  UnityAdapter() {
    unity->SetHost(world.CreateObject("Host")->AddComponent<mh::Component>());
    unity->gameId = "game-1";
  }
  void InitAndSettle() {
    unity->Init();
    // One second covers the SDK start and the interstitial load that follows it. Clearing the log
    // afterwards lets tests compare only the lines of their own steps.
    Run(1.0);
    log.Clear();
  }
  void LoadRewarded() {
    unity->LoadRewardedVideo();
    Run(0.6);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(unity->IsRewardedVideoLoaded());
    log.Clear();
  }
  std::shared_ptr<UnityAdsController> unity = std::make_shared<UnityAdsController>();
};

TEST_F(UnityAdapter, InitPreloadsTheInterstitial) {
  unity->Init();
  Run(1.0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"UnityAdsController Init() Called!",
                                               "UnityAds Initialization Completed!", "UnityAds interstitial loaded!"}));
  EXPECT_TRUE(unity->IsInterstitialLoaded());
  // The test mode flag is read from the SDK itself, after the adapter has started it.
  EXPECT_TRUE(mh::adsdk::unityads::Advertisement::testMode());
}

// The failure is reported by one log line, and no interstitial is requested or marked as loaded.
TEST_F(UnityAdapter, InitWithoutAGameIdFailsQuietly) {
  unity->gameId.clear();
  unity->Init();
  Run(1.0);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"UnityAdsController Init() Called!", "UnityAds Initialization Failed!"}));
  EXPECT_FALSE(unity->IsInterstitialLoaded());
}

TEST_F(UnityAdapter, WatchedRewardedVideoPaysOnceAndLoadsTheNext) {
  policy(AdNetworkId::Unity).duplicateReward = true;  // a second completion notice
  InitAndSettle();
  LoadRewarded();
  int rewards = 0;
  unity->ShowRewardedVideo([&] { ++rewards; });
  // The flag drops when the show starts, not when it ends, so the same ad cannot be offered twice.
  EXPECT_FALSE(unity->IsRewardedVideoLoaded());
  // Just past the two-second view: both completion notices are in, while the next ad still needs
  // its load time.
  Run(2.1);
  EXPECT_EQ(rewards, 1);
  // Both notices reach the adapter and are logged, yet the reward callback above ran once. The
  // once-only rule therefore covers the callback, not the log.
  EXPECT_EQ(log.Count("UnityAds RewardedAd Finished Successfully"), 2);
  EXPECT_GE(log.Count("Loading Unity Rewarded Ad "), 1);
  Run(0.6);
  EXPECT_TRUE(unity->IsRewardedVideoLoaded());
}

TEST_F(UnityAdapter, EitherShowFormSpendsThePlacementAndTheNextLoadFetchesAFreshAd) {
  InitAndSettle();
  for (const bool withCallback : {true, false}) {
    SCOPED_TRACE(withCallback ? "with a callback" : "without a callback");
    LoadRewarded();
    // Counted after the ad is loaded, so the increase of one below belongs to the finished show
    // alone, whatever the helper itself requested.
    const int loadsBefore = sim().CountCalls("unity.load Rewarded_Android");
    if (withCallback)
      unity->ShowRewardedVideo([] {});
    else
      unity->ShowRewardedVideo();
    EXPECT_FALSE(unity->IsRewardedVideoLoaded());
    Run(2.1);
    EXPECT_EQ(sim().CountCalls("unity.load Rewarded_Android"), loadsBefore + 1);
    Run(0.6);
    EXPECT_TRUE(unity->IsRewardedVideoLoaded());
  }
}

TEST_F(UnityAdapter, SkippedRewardedVideoPaysNothingButLoadsTheNext) {
  // The viewer closes the video early, which ends the show without earning a reward.
  policy(AdNetworkId::Unity).viewer = ViewerAction::Skip;
  InitAndSettle();
  LoadRewarded();
  int rewards = 0;
  unity->ShowRewardedVideo([&] { ++rewards; });
  Run(2.1);
  EXPECT_EQ(rewards, 0);
  // The single line is the request for the next ad; no success line is written for a skipped
  // video.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Loading Unity Rewarded Ad "}));
}

TEST_F(UnityAdapter, FinishedInterstitialLoadsTheNextAndStaysUnloadedUntilItArrives) {
  InitAndSettle();
  unity->ShowInterstitial();
  EXPECT_FALSE(unity->IsInterstitialLoaded());
  // Only 0.05 s past the end of the view, which is enough for the reload to be requested but not
  // for it to arrive.
  Run(2.05);
  // The first call is the preload made by Init, the second follows the finished show.
  EXPECT_EQ(sim().CountCalls("unity.load Interstitial_Android"), 2);
  EXPECT_FALSE(unity->IsInterstitialLoaded());
  Run(0.6);
  EXPECT_TRUE(unity->IsInterstitialLoaded());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"UnityAds interstitial loaded!"}));
}

TEST_F(UnityAdapter, RewardedShowBeforeAnyLoadDoesNothing) {
  InitAndSettle();
  int rewards = 0;
  unity->ShowRewardedVideo([&] { ++rewards; });
  unity->ShowRewardedVideo();
  Run(3);
  EXPECT_FALSE(sim().showing());
  // A show with nothing loaded is dropped and does not start a load either, so the caller has to
  // request one.
  EXPECT_EQ(sim().CountCalls("unity.load Rewarded_Android"), 0);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(Lines().empty());
}

// The notices are handed to the adapter directly, without Init, with a placement id that belongs
// to neither of its formats.
TEST_F(UnityAdapter, LoadedNoticeForAnotherPlacementChangesNothing) {
  unity->OnUnityAdsAdLoaded("Banner_Android");
  unity->OnUnityAdsFailedToLoad("Banner_Android", UnityAdsController::LoadError::NO_FILL, "");
  EXPECT_FALSE(unity->IsInterstitialLoaded());
  EXPECT_FALSE(unity->IsRewardedVideoLoaded());
  EXPECT_TRUE(Lines().empty());
}

TEST_F(UnityAdapter, LoadAndShowFailuresAreLoggedByValueName) {
  policy(AdNetworkId::Unity).fillRate = 0;
  unity->Init();
  Run(1.0);
  EXPECT_TRUE(log.Contains("UnityAds Interstitial Failed to Load! Error: NO_FILL"));
  unity->LoadRewardedVideo();
  Run(0.6);
  EXPECT_TRUE(log.Contains("UnityAds Rewarded Failed to Load! Error: NO_FILL"));

  // Filling again but refusing to present moves the failure from the load to the show.
  policy(AdNetworkId::Unity).fillRate = 1;
  policy(AdNetworkId::Unity).viewer = ViewerAction::FailToPresent;
  unity->LoadInterstitial();
  Run(0.6);
  log.Clear();
  unity->ShowInterstitial();
  // Long enough for the show to fail, too short for the replacement to load, so the failure is the
  // only line.
  Run(0.2);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "UnityAds Show Failure. error=VIDEO_PLAYER_ERROR message= The ad could not be presented."}));
  // The calls are the preload by Init, the explicit LoadInterstitial and the reload after the
  // failed show.
  EXPECT_EQ(sim().CountCalls("unity.load Interstitial_Android"), 3);  // the spent ad is replaced
  Run(0.6);
  EXPECT_TRUE(unity->IsInterstitialLoaded());
}

TEST_F(UnityAdapter, FailedLoadIsRetriedWhileTheSettingIsOn) {
  unity->recheckAfterLoadFailed = true;
  unity->maxRecheckCount = 2;
  unity->recheckInterval = 0.5f;
  // With no fill every attempt fails, so the adapter keeps reaching its retry path.
  policy(AdNetworkId::Unity).fillRate = 0;
  unity->Init();
  Run(10);
  // The first load and two retries make three calls within the ten seconds.
  EXPECT_EQ(sim().CountCalls("unity.load Interstitial_Android"), 3);
  EXPECT_EQ(unity->interRecheckCounter, 3);  // the third retry waits 64 s
}

TEST_F(UnityAdapter, FormatsItDoesNotServeRaiseNotImplemented) {
  // Both ShowBanner overloads are listed, and both must report the same method name.
  const std::pair<const char*, std::function<void()>> ops[] = {
      {"ShowBanner", [&] { unity->ShowBanner(0); }},
      {"ShowBanner", [&] { unity->ShowBanner(0, BannerAdSize::StandardBanner, AdPosition::Top, false); }},
      {"HideBanner", [&] { unity->HideBanner(0); }},
      {"DestroyBanner", [&] { unity->DestroyBanner(0); }},
      {"ShowMREC", [&] { unity->ShowMREC(AdPosition::Top); }},
      {"HideMREC", [&] { unity->HideMREC(); }},
      {"DestroyMREC", [&] { unity->DestroyMREC(); }},
      {"ShowAppOpenAd", [&] { unity->ShowAppOpenAd(); }},
      {"IsAppOpenAdLoaded", [&] { (void)unity->IsAppOpenAdLoaded(); }},
  };
  for (const auto& [name, op] : ops) {
    try {
      op();
      // Reached only when the call returned normally. An exception of another type is not caught
      // here and fails the test by itself.
      ADD_FAILURE() << name << " did not raise";
    } catch (const NotImplementedException&) {
      EXPECT_EQ(DescribeException(std::current_exception()),
                std::string("TessaroStudio.NotImplementedException: The method or operation is not implemented: "
                            "UnityAdsController.") +
                    name);
    }
  }
}

}  // namespace
