// The manager's show, hide, load and readiness operations and their log lines.
#include <gtest/gtest.h>

#include "ManagerTestSupport.h"
#include "platform/adsdk/AppLovin.h"

using namespace adstest;
using mh::adsdk::AdNetworkId;
using IN = TessaroStudio::InterstitialAdNetwork;
using RN = TessaroStudio::RewardedVideoAdNetwork;

namespace {

// Drives the manager's public calls against simulated ad SDKs and compares the exact log lines,
// the round-robin positions and the surfaces left on screen. A test usually sets which networks
// fill, starts a manager with hand-made placements, then wraps calls in LinesOf to capture what
// they log. Settle or Run lets shown ads close and loads finish between calls. The fill rates have
// to be set before Start, because start-up already requests interstitials. Listeners on the
// manager's static events are removed by the test that added them.
class ManagerShow : public AdsManager {
 protected:
  // Which networks fill their loads.
  void Fill(bool admob, bool unity, bool applovin) {
    // A rate of 1 makes the network's loads succeed and 0 makes them fail, so a network at 0 has
    // an adapter but is reported as not ready.
    policy(AdNetworkId::Admob).fillRate = admob ? 1 : 0;
    policy(AdNetworkId::Unity).fillRate = unity ? 1 : 0;
    policy(AdNetworkId::AppLovin).fillRate = applovin ? 1 : 0;
  }
};

// The rows below initialise this struct by position, so a field that is added or moved must be
// changed in each row as well.
struct InterstitialCase {
  const char* name;
  AdShowMechanism mechanism;
  std::vector<IN> sequence;
  IN failOver;
  bool admob, unity, applovin;                         // which networks fill
  std::vector<std::vector<std::string>> linesPerCall;  // ShowInterstitial(1), once per entry
  // Needs as many entries as linesPerCall, because the loop runs over linesPerCall and uses the
  // same index here.
  std::vector<int> positions;                          // round-robin position after each call
};

TEST_F(ManagerShow, InterstitialSelection) {
  const std::string inter = "interstitial ad", net = "interstitial ad network";
  // In the first row the positions 1, 0, 1 come from serving index 0, then 1, then 0 again. The
  // next two rows show that the position moves on even if the chosen network is not ready or has
  // no adapter: round-robin tries one network per call and then the fail-over. Priority walks the
  // whole sequence instead and leaves the position at 0. In the "nothing loaded" row the fail-over
  // Applovin is not ready either, and that adds no line of its own.
  const InterstitialCase cases[] = {
      {"round-robin over two loaded networks",
       AdShowMechanism::RoundRobin,
       {IN::Admob, IN::Unity},
       IN::None,
       true,
       true,
       false,
       {{Shown("Showing " + inter, "AdmobAdsController", 1)},
        {Shown("Showing " + inter, "UnityAdsController", 1)},
        {Shown("Showing " + inter, "AdmobAdsController", 1)}},
       {1, 0, 1}},
      {"round-robin falls over when its network is not ready",
       AdShowMechanism::RoundRobin,
       {IN::Admob, IN::Unity},
       IN::Unity,
       false,
       true,
       false,
       {{NotReady(net, "AdmobAdsController", 1), Shown("Showing failover " + inter, "UnityAdsController", 1)}},
       {1}},
      {"round-robin on a network without adapter",
       AdShowMechanism::RoundRobin,
       {IN::Facebook, IN::Admob},
       IN::None,
       true,
       false,
       false,
       {{NoAdapter(net, "Facebook", 1)}, {Shown("Showing " + inter, "AdmobAdsController", 1)}},
       {1, 0}},
      {"priority skips a network without adapter and one not ready",
       AdShowMechanism::Priority,
       {IN::Facebook, IN::Admob, IN::Unity},
       IN::None,
       false,
       true,
       false,
       {{NoAdapter(net, "Facebook", 1), NotReady(net, "AdmobAdsController", 1),
         Shown("Showing " + inter, "UnityAdsController", 1)}},
       {0}},
      {"priority with an empty sequence goes to the fail-over",
       AdShowMechanism::Priority,
       {},
       IN::Admob,
       true,
       false,
       false,
       {{Shown("Showing failover " + inter, "AdmobAdsController", 1)}},
       {0}},
      {"nothing loaded anywhere",
       AdShowMechanism::Priority,
       {IN::Admob, IN::Unity},
       IN::Applovin,
       false,
       false,
       false,
       {{NotReady(net, "AdmobAdsController", 1), NotReady(net, "UnityAdsController", 1)}},
       {0}},
      {"an unknown mechanism value goes straight to the fail-over",
       static_cast<AdShowMechanism>(7),
       {IN::Unity},
       IN::Admob,
       true,
       true,
       false,
       {{Shown("Showing failover " + inter, "AdmobAdsController", 1)}},
       {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fill comes after the reset, so nothing the reset clears can undo it, and before Start, whose
    // loads depend on the rates.
    mh::adsdk::ResetSimulatedSdks();
    Fill(c.admob, c.unity, c.applovin);
    // The case under test sits at index 1 behind an empty placement, so a manager that ignored the
    // index would show nothing.
    auto* manager =
        Start({MakePlacement(PlacementName::MainMenu, BannerAdNetwork::None, {}, IN::None, {}, RN::None),
               MakePlacement(PlacementName::Gameplay, BannerAdNetwork::None, c.sequence, c.failOver, {}, RN::None)},
              c.mechanism);
    for (std::size_t k = 0; k < c.linesPerCall.size(); ++k) {
      EXPECT_EQ(LinesOf([&] { manager->ShowInterstitial(1); }), c.linesPerCall[k]) << "call " << k;
      EXPECT_EQ(manager->roundRobinInterstitialPosition(), c.positions[k]) << "call " << k;
      // Lets the ad close and the network load a new one. The first row depends on this, as Admob
      // serves call 0 and again call 2.
      Settle();
    }
    // A second manager removes itself while another one lives, so this one has to go before the
    // next row starts its own.
    world.DestroyImmediate(&manager->gameObject());
  }
}

// The round-robin position is shared by all placements, so it can point past the end of a shorter
// sequence. Here it has to fall back to index 0.
TEST_F(ManagerShow, RoundRobinPositionPastAShorterSequenceStartsItAtItsFirstNetwork) {
  auto* manager =
      Start({MakePlacement(PlacementName::MainMenu, BannerAdNetwork::None, {IN::Admob, IN::Unity, IN::Applovin},
                           IN::None, {}, RN::None),
             MakePlacement(PlacementName::Gameplay, BannerAdNetwork::None, {IN::Unity}, IN::None, {}, RN::None),
             MakePlacement(PlacementName::Loading, BannerAdNetwork::None, {}, IN::Admob, {}, RN::None)},
            AdShowMechanism::RoundRobin);
  // Two shows on the three-network placement move the position from 0 to 1 to 2, which is outside
  // Gameplay's one-entry sequence.
  for (int k = 0; k < 2; ++k) {
    manager->ShowInterstitial(0);
    Settle();
  }
  ASSERT_EQ(manager->roundRobinInterstitialPosition(), 2);
  EXPECT_EQ(LinesOf([&] { manager->ShowInterstitial(1); }),
            (std::vector<std::string>{Shown("Showing interstitial ad", "UnityAdsController", 1)}));
  // Unity was served from index 0, and the next position wraps to 0 because the sequence has a
  // single entry.
  EXPECT_EQ(manager->roundRobinInterstitialPosition(), 0);
  Settle();
  // Moves the position to 1 first. Without this step the 0 expected at the end would also hold if
  // the empty sequence left the position alone.
  manager->ShowInterstitial(0);
  Settle();
  // An empty sequence: straight to the fail-over, the position starts over.
  EXPECT_EQ(LinesOf([&] { manager->ShowInterstitial(2); }),
            (std::vector<std::string>{Shown("Showing failover interstitial ad", "AdmobAdsController", 2)}));
  EXPECT_EQ(manager->roundRobinInterstitialPosition(), 0);
}

TEST_F(ManagerShow, RewardedVideoRoundRobinPaysEachCallerOnce) {
  // Makes the simulated Admob report its reward twice for one video. The first caller must still
  // be paid once.
  policy(AdNetworkId::Admob).duplicateReward = true;
  auto* manager = Start(
      {MakePlacement(PlacementName::MainMenu, BannerAdNetwork::None, {}, IN::None, {}, RN::None),
       MakePlacement(PlacementName::Gameplay, BannerAdNetwork::None, {}, IN::None, {RN::Admob, RN::Unity}, RN::None)},
      AdShowMechanism::RoundRobin, AppOpenAdNetwork::None, true);
  int shownEvents = 0;
  // The event is static and the listener captures a local by reference, so it has to be removed
  // before this test returns.
  int sub = TessaroAds::OnRewardedAdShown.AddListener([&] { ++shownEvents; });
  int first = 0, second = 0;
  EXPECT_EQ(LinesOf([&] { manager->ShowRewardedVideo(1, [&] { ++first; }); }),
            (std::vector<std::string>{Shown("Showing rewarded video ad", "AdmobAdsController", 1)}));
  Settle();
  // This call by name continues the rotation that the call by index began: position 1 gives Unity,
  // and the position then wraps to 0.
  EXPECT_EQ(LinesOf([&] { manager->ShowRewardedVideo(PlacementName::Gameplay, [&] { ++second; }); }),
            (std::vector<std::string>{Shown("Showing rewarded video ad", "UnityAdsController", 1)}));
  Settle();
  TessaroAds::OnRewardedAdShown.RemoveListener(sub);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // The shown event fires once per video, so the duplicated Admob reward does not raise it to
  // three.
  EXPECT_EQ(shownEvents, 2);
  EXPECT_EQ(manager->roundRobinRewardedVideoPosition(), 0);
}

TEST_F(ManagerShow, RewardedWithoutCallbackRewardsSubscribersOnlyOutsideTheFailOver) {
  int subscribers = 0;
  int sub = TessaroAds::OnRewardedVideoComplete.AddListener([&] { ++subscribers; });
  // Only Unity fills, so both placements end up showing a Unity video. What differs is the route:
  // fail-over for placement 0, the sequence for placement 1.
  Fill(false, true, false);
  auto* manager =
      Start({MakePlacement(PlacementName::MainMenu, BannerAdNetwork::None, {}, IN::None, {RN::Admob}, RN::Unity),
             MakePlacement(PlacementName::Gameplay, BannerAdNetwork::None, {}, IN::None, {RN::Unity}, RN::None)},
            AdShowMechanism::Priority, AppOpenAdNetwork::None, true);
  EXPECT_EQ(LinesOf([&] { manager->ShowRewardedVideo(0); }),
            (std::vector<std::string>{NotReady("rewarded video ad network", "AdmobAdsController", 0),
                                      Shown("Showing failover rewarded video ad", "UnityAdsController", 0)}));
  Settle();
  // A video shown through the fail-over without a callback does not raise OnRewardedVideoComplete.
  // The same network reached through the sequence does, as the count of 1 below shows.
  EXPECT_EQ(subscribers, 0);
  manager->ShowRewardedVideo(1);
  Settle();
  EXPECT_EQ(subscribers, 1);
  TessaroAds::OnRewardedVideoComplete.RemoveListener(sub);
}

TEST_F(ManagerShow, StoppedAdsStillServeRewardedVideosAndHideBanners) {
  auto* manager = Start({MakePlacement(PlacementName::MainMenu, BannerAdNetwork::Admob, {IN::Admob}, IN::None,
                                       {RN::Admob}, RN::None, MRECAdNetwork::Admob)},
                        AdShowMechanism::Priority, AppOpenAdNetwork::Admob, true);
  // Set after start-up, when the ads are already loaded, so nothing but this flag can be what
  // holds them back.
  manager->stopShowingAds = true;
  // The four calls return without a log line. Stopped ads are a normal state here, not an error.
  EXPECT_TRUE(LinesOf([&] {
                manager->ShowBanner(0);
                manager->ShowMREC(0);
                manager->ShowInterstitial(0);
                manager->ShowAppOpenAd();
              }).empty());
  // Gives a show that was merely delayed the time to appear, so the two checks below also rule out
  // a late banner or full-screen ad.
  Run(1);
  EXPECT_FALSE(sim().showing());
  EXPECT_TRUE(sim().surfaces().empty());
  int rewards = 0;
  EXPECT_EQ(LinesOf([&] { manager->ShowRewardedVideo(0, [&] { ++rewards; }); }),
            (std::vector<std::string>{Shown("Showing rewarded video ad", "AdmobAdsController", 0)}));
  Settle();
  EXPECT_EQ(rewards, 1);
  // Hiding works while ads are stopped, so a banner that was on screen when the flag was set can
  // still be taken down.
  EXPECT_EQ(LinesOf([&] { manager->HideBanner(0); }),
            (std::vector<std::string>{Shown("Hiding banner ad", "AdmobAdsController", 0)}));
}

TEST_F(ManagerShow, BannersAndMrecsByPositionAndByName) {
  auto* manager = Start(
      {MakePlacement(PlacementName::MainMenu, BannerAdNetwork::Admob, {}, IN::None, {}, RN::None, MRECAdNetwork::Admob),
       MakePlacement(PlacementName::Gameplay, BannerAdNetwork::Facebook, {}, IN::None, {}, RN::None,
                     MRECAdNetwork::None)});
  // An MREC call that reaches Admob logs two lines, the success line and then a plain one, while a
  // banner call logs one. For Gameplay, Facebook has no adapter and the MREC network is None, and
  // both are reported by name.
  EXPECT_EQ(LinesOf([&] {
              manager->ShowBanner(PlacementName::MainMenu);
              manager->ShowBanner(1);
              manager->ShowMREC(0);
              manager->ShowMREC(PlacementName::Gameplay);
            }),
            (std::vector<std::string>{Shown("Showing banner ad", "AdmobAdsController", 0),
                                      NoAdapter("banner ad network", "Facebook", 1),
                                      Shown("Showing MREC ad", "AdmobAdsController", 0), "Showing MREC ad...",
                                      NoAdapter("MREC ad network", "None", 1)}));
  Run(1);
  // The two surfaces are the Admob banner and the Admob MREC. The second of run time before this
  // lets them load.
  EXPECT_EQ(sim().visibleSurfaces().size(), 2u);
  // Hide and destroy are called by index and by name in turn. Hiding takes an ad off the screen,
  // and it is the destroy calls that must leave the list of surfaces empty at the end.
  EXPECT_EQ(
      LinesOf([&] {
        manager->HideMREC(0);
        manager->DestroyMREC(PlacementName::MainMenu);
        manager->HideBanner(0);
        manager->DestroyBanner(PlacementName::MainMenu);
      }),
      (std::vector<std::string>{Shown("Hiding MREC ad", "AdmobAdsController", 0), "Hiding Large Banner ad...",
                                Shown("Destroying MREC ad", "AdmobAdsController", 0), "Destroying Large Banner ad...",
                                Shown("Hiding banner ad", "AdmobAdsController", 0),
                                Shown("Destroying banner ad", "AdmobAdsController", 0)}));
  EXPECT_TRUE(sim().surfaces().empty());
}

TEST_F(ManagerShow, ByNameWithoutSuchPlacementDoesNothingButTheReadinessQueriesSaySo) {
  auto* manager =
      Start({MakePlacement(PlacementName::MainMenu, BannerAdNetwork::Admob, {IN::Admob}, IN::None, {}, RN::None)});
  // An unknown name makes the show and hide calls return silently, whereas the readiness queries
  // below log an error each and answer false.
  EXPECT_TRUE(LinesOf([&] {
                manager->ShowBanner(PlacementName::Gameplay);
                manager->ShowInterstitial(PlacementName::Gameplay);
                manager->ShowRewardedVideo(PlacementName::Gameplay, [] {});
                manager->HideMREC(PlacementName::Gameplay);
              }).empty());
  const std::string notFound = "<color=red><b>ERROR:</b></color> Scene/Placeholder not found! <color=blue>";
  // Both start as true, so the false results below must come from the queries.
  bool inter = true, rewarded = true;
  EXPECT_EQ(LinesOf([&] {
              inter = manager->IsInterstitialLoaded(PlacementName::Gameplay);
              rewarded = manager->IsRewardedVideoLoaded(PlacementName::Gameplay);
            }),
            (std::vector<std::string>{notFound, notFound}));
  EXPECT_FALSE(inter);
  EXPECT_FALSE(rewarded);
  EXPECT_TRUE(manager->IsInterstitialLoaded(PlacementName::MainMenu));
  // MainMenu has neither a rewarded sequence nor a fail-over, so the answer is false although
  // Admob itself is running.
  EXPECT_FALSE(manager->IsRewardedVideoLoaded(0));
}

TEST_F(ManagerShow, ReadinessLooksAtTheSequenceThenTheFailOver) {
  // With Unity alone filling, Admob has an adapter but no ad, and Facebook has no adapter at all.
  // Both count as not loaded.
  Fill(false, true, false);
  auto* manager = Start({MakePlacement(PlacementName::MainMenu, BannerAdNetwork::None, {IN::Admob, IN::Facebook},
                                       IN::Unity, {RN::Unity}, RN::None),
                         MakePlacement(PlacementName::Gameplay, BannerAdNetwork::None, {IN::Admob}, IN::Facebook,
                                       {RN::Admob}, RN::Unity)},
                        AdShowMechanism::Priority, AppOpenAdNetwork::None, true);
  // Interstitials: placement 0 is ready through its fail-over Unity, and placement 1 is not, since
  // Admob is empty and Facebook has no adapter. Rewarded: placement 0 is ready from its sequence
  // and placement 1 through its fail-over. The queries log nothing, unlike a show call that meets
  // the same networks.
  EXPECT_TRUE(LinesOf([&] {
                EXPECT_TRUE(manager->IsInterstitialLoaded(0));
                EXPECT_FALSE(manager->IsInterstitialLoaded(1));
                EXPECT_TRUE(manager->IsRewardedVideoLoaded(0));
                EXPECT_TRUE(manager->IsRewardedVideoLoaded(1));
              }).empty());
}

TEST_F(ManagerShow, PreloadingAsksOnlyNetworksWithoutAnAd) {
  Fill(true, false, true);
  auto* manager = Start({MakePlacement(PlacementName::MainMenu, BannerAdNetwork::Applovin, {IN::Admob, IN::Unity},
                                       IN::None, {RN::Unity}, RN::None)});
  // Start-up has already loaded interstitials for Admob and AppLovin, so Unity, whose load failed,
  // is the one network asked again.
  EXPECT_EQ(LinesOf([&] { manager->LoadInterstitial(); }),
            (std::vector<std::string>{"Loading Interstitial Network: TessaroStudio.UnityAdsController"}));
  // Start loaded no rewarded videos here, so the whole registry is asked in its own order.
  // AppLovin is included although the placement uses it just for banners.
  EXPECT_EQ(LinesOf([&] { manager->LoadRewardedVideo(); }),
            (std::vector<std::string>{"Loading Rewarded Network: TessaroStudio.ApplovinAdsController",
                                      "Loading Rewarded Network: TessaroStudio.AdmobAdsController",
                                      "Loading Rewarded Network: TessaroStudio.UnityAdsController",
                                      "Loading Unity Rewarded Ad "}));
  // After this second Admob and AppLovin hold a video and drop out of the next request. Unity does
  // not fill, so it is asked each time.
  Run(1);
  EXPECT_EQ(LinesOf([&] { manager->LoadRewardedVideo(); }),
            (std::vector<std::string>{"Loading Rewarded Network: TessaroStudio.UnityAdsController",
                                      "Loading Unity Rewarded Ad "}));
}

TEST_F(ManagerShow, AppOpenAdLines) {
  Fill(false, true, true);
  // There are no placements, so Admob gets its adapter from the app-open setting alone. It does
  // not fill, which leads to the warning below.
  auto* manager = Start({}, AdShowMechanism::Priority, AppOpenAdNetwork::Admob);
  EXPECT_EQ(
      LinesOf([&] { manager->ShowAppOpenAd(); }),
      (std::vector<std::string>{"<color=yellow><b>WARNING:</b></color> Couldn't load app-open ad network "
                                "<color=blue>TessaroStudio.AdmobAdsController</color>. Trying for another network"}));
  // The setting is read at the time of the call, so changing it on a running manager takes effect
  // at once.
  manager->appOpenAd = AppOpenAdNetwork::None;
  EXPECT_EQ(LinesOf([&] { manager->ShowAppOpenAd(); }),
            (std::vector<std::string>{
                "<color=red><b>ERROR:</b></color> Couldn't find app-open ad network <color=blue>None</color>"}));
}

TEST_F(ManagerShow, HideAllAdsHidesBannersAndStopsAdsOnLaterLaunches) {
  auto* manager =
      Start({MakePlacement(PlacementName::MainMenu, BannerAdNetwork::Admob, {IN::Admob}, IN::None, {}, RN::None),
             MakePlacement(PlacementName::Gameplay, BannerAdNetwork::Facebook, {}, IN::None, {}, RN::None),
             MakePlacement(PlacementName::Loading, BannerAdNetwork::None, {}, IN::None, {}, RN::None)});
  manager->ShowBanner(0);
  Run(1);
  // The call goes through the placements in order: Admob is hidden, Facebook is reported as having
  // no adapter, and the placement whose banner network is None adds no line.
  EXPECT_EQ(LinesOf([&] { manager->HideAllAds(); }),
            (std::vector<std::string>{Shown("Hiding banner ad", "AdmobAdsController", 0),
                                      NoAdapter("banner ad network", "Facebook", 1)}));
  EXPECT_TRUE(manager->stopShowingAds);
  // The saved value is what carries the choice over to later launches. The flag on the manager
  // lasts as long as the object does.
  EXPECT_EQ(mh::PlayerPrefs::GetInt("REMOVE_ADS"), 1);
  EXPECT_TRUE(sim().visibleSurfaces().empty());
  EXPECT_TRUE(LinesOf([&] { manager->ShowInterstitial(0); }).empty());

  // The old manager must be gone first, or the new one would remove itself as a second copy. The
  // new one is set up without the flag, so it can only have it from the saved value.
  world.DestroyImmediate(&manager->gameObject());
  auto* next = MakeManager([](TessaroAds& a) { a.placements = {Placement{}}; });
  EXPECT_TRUE(next->stopShowingAds);
}

TEST_F(ManagerShow, PositionsOutsideThePlacementsAreRefusedWithAWarning) {
  auto* manager = Start({});
  const std::string warning = "<color=yellow><b>WARNING:</b></color> Scene index 1 lies outside the 0 placements";
  // Starts as true so that the false checked at the end must come from the refused query.
  bool loaded = true;
  // With no placements even index 0 would be out of range. Each of the three calls logs the
  // warning once and goes no further, so the lists are not read past their end.
  EXPECT_EQ(LinesOf([&] {
              manager->ShowInterstitial(1);
              manager->ShowRewardedVideo(1, [] {});
              loaded = manager->IsRewardedVideoLoaded(1);
            }),
            (std::vector<std::string>{warning, warning, warning}));
  EXPECT_FALSE(loaded);
}

}  // namespace
