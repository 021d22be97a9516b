// A full-screen ad holds the screen as on a phone: the app loses focus while it is up, game time
// stands still behind it, and a second show request meanwhile is ignored.
#include <gtest/gtest.h>

#include "ManagerTestSupport.h"
#include "ads/adapters/UnityAdsController.h"
#include "platform/input/Input.h"

using namespace adstest;
using mh::adsdk::AdNetworkId;
using mh::adsdk::ViewerAction;

namespace {

// Two networks are set up so that a refused show can be told from one passed on to the second
// network. The tests use the Manual viewer, which keeps an ad on screen until the test ends it.
class FullScreenAd : public AdsManager {
 protected:
  // Interstitials and rewarded videos from AdMob first, Unity Ads second, at placement 0.
  TessaroAds* StartTwoNetworks() {
    return Start(
        {MakePlacement(PlacementName::Gameplay, BannerAdNetwork::None,
                       {InterstitialAdNetwork::Admob, InterstitialAdNetwork::Unity}, InterstitialAdNetwork::None,
                       {RewardedVideoAdNetwork::Admob, RewardedVideoAdNetwork::Unity}, RewardedVideoAdNetwork::None)},
        AdShowMechanism::Priority, AppOpenAdNetwork::Admob, true);
  }
  // Builds the whole warning line, colour tags included, because the tests compare log lines for
  // exact equality.
  static std::string Ignored(const std::string& words) {
    return "<color=yellow><b>WARNING:</b></color> A full-screen ad is already showing; the " + words +
           " request is ignored";
  }
};

TEST_F(FullScreenAd, GameTimeStandsStillAndThePointerIsKeptFromTheWorldWhileItIsUp) {
  policy(AdNetworkId::Admob).viewer = ViewerAction::Manual;
  auto* manager = StartTwoNetworks();
  struct Tapped : mh::Component {
    int taps = 0;
    // Adds one for each update that sees the button go down, so a press leaking through from
    // behind the ad would be counted.
    void Update() override { taps += mh::Input::GetMouseButtonDown(0); }
  };
  auto* probe = world.CreateObject("Probe")->AddComponent<Tapped>();
  manager->ShowInterstitial(0);
  const double before = world.time();
  const double realBefore = world.realtime();
  mh::FrameInput press;
  press.pointerPressed = true;
  // Twenty frames with the pointer pressed, then twenty without. Real time advances by 2 s and is
  // compared with a tolerance because it is a sum of 50 ms steps; game time must not move at all,
  // so it is compared exactly.
  Run(1.0, press);
  Run(1.0);
  EXPECT_EQ(world.time(), before) << "no game time passes behind the ad";
  EXPECT_NEAR(world.realtime() - realBefore, 2.0, 1e-9);
  EXPECT_EQ(probe->taps, 0);
  EXPECT_FALSE(world.hasFocus());

  sim().CloseShowing();
  Run(0.5);
  EXPECT_TRUE(world.hasFocus());
  EXPECT_NEAR(world.time() - before, 0.5, 1e-9) << "the game runs on once the ad is gone";
  EXPECT_EQ(log.Count("App focus state changed to : False"), 1);
  EXPECT_EQ(log.Count("App focus state changed to : True"), 1);
  EXPECT_EQ(log.Count("<color=green><b>SUCCESS:</b></color> Showing app-open ad "
                      "<color=blue>TessaroStudio.AdmobAdsController</color>"),
            0)
      << "coming back from an interstitial is no return to the app";
}

TEST_F(FullScreenAd, ASecondShowWhileOneIsUpIsIgnoredAndUsesUpNothing) {
  policy(AdNetworkId::Admob).viewer = ViewerAction::Manual;
  auto* manager = StartTwoNetworks();
  int shownEvents = 0;
  // One counter serves both events, so it stays at 1 only if neither refused request announces a
  // showing.
  auto count = [&] { ++shownEvents; };
  const int a = TessaroAds::OnInterstitialAdShown.AddListener(count);
  const int b = TessaroAds::OnRewardedAdShown.AddListener(count);
  int rewards = 0;
  manager->ShowRewardedVideo(0, [&] { ++rewards; });
  ASSERT_EQ(shownEvents, 1);
  ASSERT_TRUE(world.interrupted());
  // Taken as a baseline after the first show. An unchanged count later means the refused requests
  // did not fall through to Unity.
  const int unityShows = sim().CountCalls("unity.");
  log.Clear();
  manager->ShowRewardedVideo(0, [&] { rewards += 10; });
  manager->ShowInterstitial(0);
  manager->ShowAppOpenAd();
  EXPECT_EQ(Lines(), (std::vector<std::string>{Ignored("rewarded video ad"), Ignored("interstitial ad"),
                                               Ignored("app-open ad")}));
  EXPECT_EQ(shownEvents, 1);
  EXPECT_EQ(sim().CountCalls("unity."), unityShows) << "Unity's loaded ads stay loaded";
  EXPECT_TRUE(manager->FindAdnetworkFromNetworksList<UnityAdsController>()->IsRewardedVideoLoaded());
  sim().Finish();
  Settle();
  // The refused request's callback would have added 10. A total of 1 shows that it neither ran nor
  // replaced the callback of the ad on screen.
  EXPECT_EQ(rewards, 1);
  // The events are static and outlive the test, while the listener refers to a local counter, so
  // both are removed before that counter goes out of scope.
  TessaroAds::OnInterstitialAdShown.RemoveListener(a);
  TessaroAds::OnRewardedAdShown.RemoveListener(b);
}

}  // namespace
