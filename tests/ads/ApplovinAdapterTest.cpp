// The AppLovin adapter over the simulated AppLovin plugin.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "ads/adapters/ApplovinAdsController.h"
#include "platform/adsdk/AppLovin.h"
#include "platform/core/GameObject.h"

using namespace TessaroStudio;
using mh::adsdk::AdNetworkId;
using mh::adsdk::applovin::AppLovin;

namespace {

// The adapter is driven in two ways: through the simulated plugin with Run, or by handing it the
// plugin's event strings directly. The second way needs no load or showing and isolates how an
// event is handled.
class ApplovinAdapter : public adstest::AdsWorld {
 protected:
  ApplovinAdapter() { applovin->SetHost(world.CreateObject("Host")->AddComponent<mh::Component>()); }
  std::shared_ptr<ApplovinAdsController> applovin = std::make_shared<ApplovinAdsController>();
};

TEST_F(ApplovinAdapter, InitRegistersTheListenerObjectAndPreloadsAnInterstitial) {
  // The same adapter is initialised twice. Resetting the SDKs in between clears the plugin state,
  // so the second pass reads values written by its own Init.
  for (bool test : {true, false}) {
    mh::adsdk::ResetSimulatedSdks();
    applovin->isTestMode = test;
    applovin->SDK_KEY = "key-1";
    applovin->Init();
    EXPECT_EQ(AppLovin::state().testAds, test ? "true" : "false");
    EXPECT_EQ(AppLovin::state().sdkKey, "key-1");
    EXPECT_EQ(AppLovin::state().listenerName, "ApplovinAdsEventListener");
    Run(0.6);
    EXPECT_TRUE(applovin->IsInterstitialLoaded());
  }
  EXPECT_EQ(log.Count("ApplovinAdsController Init() Called!"), 2);
  // The plugin is given the listener's name, so an object with exactly that name must exist in the
  // world and carry the receiver component.
  mh::GameObject* listener = world.Find("ApplovinAdsEventListener");
  ASSERT_NE(listener, nullptr);
  EXPECT_NE(listener->GetComponent<mh::adsdk::applovin::AppLovinEventReceiver>(), nullptr);
}

// The first code gives the horizontal place: -10000 centre, -20000 left, -30000 right. The second
// gives the edge: -40000 top, -50000 bottom. The unknown value 42 falls back to top centre.
TEST_F(ApplovinAdapter, PositionsMapToThePluginCodes) {
  const std::tuple<AdPosition, float, float> cases[] = {
      {AdPosition::Top, -10000, -40000},
      {AdPosition::TopLeft, -20000, -40000},
      {AdPosition::TopRight, -30000, -40000},
      {AdPosition::Bottom, -10000, -50000},
      {AdPosition::BottomLeft, -20000, -50000},
      {AdPosition::BottomRight, -30000, -50000},
      {static_cast<AdPosition>(42), -10000, -40000},
  };
  for (const auto& [position, x, y] : cases) {
    applovin->ShowBanner(0, BannerAdSize::StandardBanner, position, false);
    EXPECT_EQ(AppLovin::state().posX, x) << ToString(position);
    EXPECT_EQ(AppLovin::state().posY, y) << ToString(position);
  }
}

// The placement index makes no difference here. Showing index 1 keeps the bottom-right position
// chosen for index 0, and hiding index 3, which was never shown, hides the same banner.
TEST_F(ApplovinAdapter, OneBannerForEveryPlacement) {
  applovin->Init();
  applovin->ShowBanner(0, BannerAdSize::StandardBanner, AdPosition::BottomRight, true);
  Run(0.6);
  applovin->ShowBanner(1);
  EXPECT_EQ(AppLovin::state().posX, -30000);
  EXPECT_EQ(AppLovin::state().posY, -50000);
  auto visible = sim().visibleSurfaces();
  ASSERT_EQ(visible.size(), 1u);
  EXPECT_EQ(visible[0].horizontal, mh::adsdk::HAnchor::Right);
  EXPECT_EQ(visible[0].vertical, mh::adsdk::VAnchor::Bottom);
  applovin->HideBanner(3);
  EXPECT_FALSE(AppLovin::state().bannerShown);
  EXPECT_TRUE(sim().visibleSurfaces().empty());
  applovin->ShowBanner(2);
  applovin->DestroyBanner(2);  // hides: there is nothing to destroy
  EXPECT_FALSE(AppLovin::state().bannerShown);
}

TEST_F(ApplovinAdapter, RewardApprovedRunsTheCallbackOncePerShow) {
  applovin->onAppLovinEventReceived("REWARDAPPROVED");  // no callback yet: nothing
  int rewards = 0;
  applovin->ShowRewardedVideo([&] { ++rewards; });  // not ready: the plugin reports a failed display
  // The callback survives the failed display and is used up by this event. The next event, which
  // begins with the same word, finds nothing left to run, so the count stays at 1.
  applovin->onAppLovinEventReceived("REWARDAPPROVED");
  applovin->onAppLovinEventReceived("REWARDAPPROVEDAGAIN");
  EXPECT_EQ(rewards, 1);
  // A new show arms a new callback, so one more approval adds 10 to the 1 already paid.
  applovin->ShowRewardedVideo([&] { rewards += 10; });
  applovin->onAppLovinEventReceived("REWARDAPPROVED");
  EXPECT_EQ(rewards, 11);
}

TEST_F(ApplovinAdapter, WatchedRewardedInterstitialPaysOnceEvenWhenReportedTwice) {
  policy(AdNetworkId::AppLovin).duplicateReward = true;
  applovin->Init();
  applovin->LoadRewardedVideo();
  Run(0.6);
  ASSERT_TRUE(applovin->IsRewardedVideoLoaded());
  int rewards = 0;
  applovin->ShowRewardedVideo([&] { ++rewards; });
  Run(2.1);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(applovin->IsRewardedVideoLoaded());  // no event starts a new load
  Run(2);
  // Unlike the AdMob adapter, this one leaves the next rewarded load to its caller; two more
  // seconds still show just the first load.
  EXPECT_EQ(sim().CountCalls("applovin.rewarded.load"), 1);
}

TEST_F(ApplovinAdapter, ArgumentlessRewardedShowWarnsAndShowsOnlyWhenReady) {
  // Nothing has been loaded, so the warning is written but no show call reaches the plugin.
  applovin->ShowRewardedVideo();
  EXPECT_EQ(
      Lines(),
      (std::vector<std::string>{"Dont use applovin rewarded Video. It produces exceptions. SDK need to be Updated"}));
  EXPECT_EQ(sim().CountCalls("applovin.rewarded.show"), 0);
}

TEST_F(ApplovinAdapter, FailedInterstitialLoadIsRetriedWhileTheSettingIsOn) {
  applovin->recheckAfterLoadFailed = true;
  applovin->maxRecheckCount = 2;
  applovin->recheckInterval = 0.5f;
  policy(AdNetworkId::AppLovin).fillRate = 0;
  applovin->Init();
  Run(10);
  // The first load and two counted retries. The third failure still raises the counter to 3, but
  // its retry lies beyond the 10 s run.
  EXPECT_EQ(sim().CountCalls("applovin.interstitial.load"), 3);
  EXPECT_EQ(applovin->interRecheckCounter, 3);  // the third retry waits 64 s
  // A loaded event ends the series of failures, so a later failure would start again from the
  // first attempt.
  applovin->onAppLovinEventReceived("LOADEDINTER");
  EXPECT_EQ(applovin->interRecheckCounter, 0);
}

TEST_F(ApplovinAdapter, FormatsItDoesNotServeRaiseNotImplemented) {
  // The names serve twice: they label a failure and complete the expected exception message, so
  // they must match the method names exactly.
  const std::pair<const char*, std::function<void()>> ops[] = {
      {"ShowMREC", [&] { applovin->ShowMREC(AdPosition::Top); }},
      {"HideMREC", [&] { applovin->HideMREC(); }},
      {"DestroyMREC", [&] { applovin->DestroyMREC(); }},
      {"ShowAppOpenAd", [&] { applovin->ShowAppOpenAd(); }},
      {"IsAppOpenAdLoaded", [&] { (void)applovin->IsAppOpenAdLoaded(); }},
  };
  for (const auto& [name, op] : ops) {
    try {
      op();
      // Reached only when the call returned normally; without it an operation that raises nothing
      // would pass unnoticed.
      ADD_FAILURE() << name << " did not raise";
    } catch (const NotImplementedException& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("The method or operation is not implemented: ApplovinAdsController.") + name);
    }
  }
}

}  // namespace
