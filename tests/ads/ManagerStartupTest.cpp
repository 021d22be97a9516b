// The manager's start-up: registry, initialisation, REMOVE_ADS, reachability, focus rule.
#include <gtest/gtest.h>

#include "ManagerTestSupport.h"
#include "ads/adapters/AdmobAdsController.h"
#include "platform/adsdk/AppLovin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"

using namespace adstest;
using mh::adsdk::AdNetworkId;

namespace {

// Takes the manager through start-up and focus changes in engine time, with a closed port as the
// server, so the configuration set on the object before its first frame is the one that runs.
// Start-up builds the registry from the app-open network and the placements, then initialises the
// networks half a second apart. After that, a flag on the manager decides whether the next focus
// gain may show an app-open ad. Tests use Start, which clears the log once start-up is over, or
// MakeManager when they need the start-up lines or their own identifiers.
class ManagerStartup : public AdsManager {};

// Keeps the registry's order, which the first test compares with the order in which the
// configuration mentions the networks.
std::vector<std::string> Names(const TessaroAds& ads) {
  std::vector<std::string> out;
  for (auto& n : ads.registry()) out.push_back(n->QualifiedName());
  return out;
}

TEST_F(ManagerStartup, RegistryFollowsFirstMentionAndNetworksStartHalfASecondApart) {
  std::vector<std::pair<double, std::string>> started;
  // The sink notes the engine time at the moment each line is written, which the texts alone would
  // not tell.
  int sink = mh::Log::AddSink([&](const mh::LogLine& l) {
    if (l.text.rfind("Initializing Network: ", 0) == 0) started.emplace_back(world.time(), l.text);
  });
  auto* manager = MakeManager(
      [](TessaroAds& a) {
        UsableIds(a);
        // The app-open network counts as the first mention, so Admob leads although the placement
        // starts with Applovin. The banner then adds Applovin and the sequence adds Unity; the
        // second Admob and the failover Unity are already known and add nothing.
        a.appOpenAd = AppOpenAdNetwork::Admob;
        a.placements = {MakePlacement(PlacementName::MainMenu, BannerAdNetwork::Applovin,
                                      {InterstitialAdNetwork::Unity, InterstitialAdNetwork::Admob},
                                      InterstitialAdNetwork::Unity, {}, RewardedVideoAdNetwork::None)};
      },
      2.0);
  // The sink refers to a local variable, so it has to go before the test returns.
  mh::Log::RemoveSink(sink);
  EXPECT_EQ(Names(*manager),
            (std::vector<std::string>{"TessaroStudio.AdmobAdsController", "TessaroStudio.ApplovinAdsController",
                                      "TessaroStudio.UnityAdsController"}));
  ASSERT_EQ(started.size(), 3u);
  EXPECT_EQ(started[0].second, "Initializing Network: TessaroStudio.AdmobAdsController");
  EXPECT_EQ(started[1].second, "Initializing Network: TessaroStudio.ApplovinAdsController");
  EXPECT_EQ(started[2].second, "Initializing Network: TessaroStudio.UnityAdsController");
  // Engine time moves in frames of 50 ms, so a wait can end up to one frame off; the extra
  // millisecond absorbs rounding.
  EXPECT_NEAR(started[1].first - started[0].first, 0.5, 0.051);
  EXPECT_NEAR(started[2].first - started[1].first, 0.5, 0.051);
  auto lines = Lines();
  auto at = [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) - lines.begin(); };
  EXPECT_LT(at("Trying to caching ad networks"), at("Initialization Start... "));
  EXPECT_LT(at("Initialization Start... "), at("Initializing Network: TessaroStudio.AdmobAdsController"));
  EXPECT_LT(at("Initializing Network: TessaroStudio.AdmobAdsController"), at("AdmobAdsController Init() Called!"));
  EXPECT_TRUE(manager->startupFinished());
}

TEST_F(ManagerStartup, NetworksWithoutAdaptersLeaveTheRegistryEmpty) {
  auto* manager = MakeManager([](TessaroAds& a) {
    // Facebook and Chartboost can be chosen in a placement but have no adapter. They are passed
    // over like None, and start-up still runs to its end.
    a.placements = {MakePlacement(PlacementName::MainMenu, BannerAdNetwork::Facebook,
                                  {InterstitialAdNetwork::Facebook, InterstitialAdNetwork::Chartboost},
                                  InterstitialAdNetwork::None, {RewardedVideoAdNetwork::None},
                                  RewardedVideoAdNetwork::Facebook)};
  });
  EXPECT_TRUE(manager->registry().empty());
  // Only Info lines are compared, because the closed port makes the fetch fail and a failed fetch
  // is reported at Error level.
  auto info = log.Texts(mh::LogLevel::Info);
  EXPECT_EQ(info,
            (std::vector<std::string>{"App focus state changed to : True",
                                      "No configuration came from the server: the built-in ad configuration is used",
                                      "Trying to caching ad networks", "Initialization Start... "}))
      << "the launch's focus gain, which configuration the start-up goes on with, then the start-up";
}

TEST_F(ManagerStartup, IdentifiersTestModeAndRetrySettingsReachTheAdapters) {
  auto* manager = MakeManager(
      [](TessaroAds& a) {
        a.useTestAds = false;
        a.adIds.admobInterstitialId = "inter-1";
        a.adIds.unityAdsGameId = "game-9";
        a.adIds.applovinSdkKey = "key-9";
        // In order: whether a failed load is tried again, how many times, and the interval between
        // tries. The loop below looks for the same three values on every adapter.
        a.settings = {true, 7, 1.5f};
        // Applovin is named only as the failover, which is enough to give it an adapter: its key
        // is checked at the end.
        a.placements = {MakePlacement(PlacementName::Gameplay, BannerAdNetwork::None,
                                      {InterstitialAdNetwork::Admob, InterstitialAdNetwork::Unity},
                                      InterstitialAdNetwork::Applovin, {}, RewardedVideoAdNetwork::None)};
      },
      0.05);
  // Only one 50 ms frame has run. The adapters already exist and hold their settings, while the
  // later networks still wait for their half-second turn.
  auto* admob = manager->FindAdnetworkFromNetworksList<AdmobAdsController>();
  ASSERT_NE(admob, nullptr);
  EXPECT_EQ(admob->interstitialId, std::optional<std::string>("inter-1"));
  // No banner identifier was configured, and with test ads off nothing is put in its place.
  EXPECT_FALSE(admob->bannerId.has_value());
  EXPECT_FALSE(admob->isTestMode);
  for (auto& n : manager->registry()) {
    EXPECT_TRUE(n->recheckAfterLoadFailed);
    EXPECT_EQ(n->maxRecheckCount, 7);
    EXPECT_EQ(n->recheckInterval, 1.5f);
  }
  // Three networks start at steps of 0.5 s, so the last one begins about 1 s after the first; 1.5
  // s covers them all.
  Run(1.5);
  EXPECT_EQ(sim().CountCalls("unity.init game-9"), 1);
  EXPECT_EQ(mh::adsdk::applovin::AppLovin::state().sdkKey, "key-9");
  EXPECT_EQ(mh::adsdk::applovin::AppLovin::state().testAds, "false");
}

TEST_F(ManagerStartup, RemoveAdsStopsAdsButTheNetworksStillStart) {
  // Start-up reads the preference, so it must be stored before Start. The store is the in-memory
  // one that the fixture's constructor installed.
  mh::PlayerPrefs::SetInt("REMOVE_ADS", 1);
  auto* manager = Start({MakePlacement(PlacementName::MainMenu, BannerAdNetwork::Admob, {}, InterstitialAdNetwork::None,
                                       {RewardedVideoAdNetwork::Admob}, RewardedVideoAdNetwork::None)},
                        AdShowMechanism::Priority, AppOpenAdNetwork::None, true);
  EXPECT_TRUE(manager->stopShowingAds);
  EXPECT_EQ(manager->registry().size(), 1u);
  EXPECT_EQ(sim().CountCalls("admob.init"), 1);
  int rewards = 0;
  // The stop flag does not hold back rewarded videos: this one was preloaded by Start and still
  // pays its reward exactly once.
  manager->ShowRewardedVideo(0, [&] { ++rewards; });
  Settle();
  EXPECT_EQ(rewards, 1);
}

TEST_F(ManagerStartup, WithoutInternetNothingIsFetchedOrCreated) {
  // device_ points at the device that mh::Device now owns, so the change takes effect there. It
  // has to come before the manager's first frame.
  device_->reachable = false;
  auto* manager = MakeManager([](TessaroAds& a) {
    a.placements = {
        MakePlacement(PlacementName::MainMenu, BannerAdNetwork::Admob, {}, InterstitialAdNetwork::None, {},
                      RewardedVideoAdNetwork::None),
        MakePlacement(PlacementName::Gameplay, BannerAdNetwork::None, {InterstitialAdNetwork::Admob},
                      InterstitialAdNetwork::Admob, {RewardedVideoAdNetwork::Admob}, RewardedVideoAdNetwork::Unity)};
  });
  // The configuration above leaves this flag alone; the manager sets it when it finds no
  // connection.
  EXPECT_TRUE(manager->stopShowingAds);
  EXPECT_TRUE(manager->registry().empty());
  // The launch's focus gain, and not even a failed fetch.
  EXPECT_EQ(Lines(), std::vector<std::string>{"App focus state changed to : True"});
  int rewards = 0;
  // With the flag set, showing a banner or an interstitial returns without a line. The two calls
  // after this get as far as looking for an adapter, and report that there is none.
  EXPECT_TRUE(LinesOf([&] {
                manager->ShowBanner(0);
                manager->ShowInterstitial(1);
              }).empty());
  // The sequence entry, Admob, is the only one reported; the failover Unity gives no line. Without
  // an adapter no ad is shown, so the reward callback does not run either.
  EXPECT_EQ(LinesOf([&] { manager->ShowRewardedVideo(1, [&] { ++rewards; }); }),
            (std::vector<std::string>{NoAdapter("rewarded video ad network", "Admob", 1)}));
  EXPECT_EQ(LinesOf([&] { manager->HideBanner(0); }),
            (std::vector<std::string>{NoAdapter("banner ad network", "Admob", 0)}));
  Settle();
  EXPECT_EQ(rewards, 0);
}

TEST_F(ManagerStartup, AdsStoppedInTheSceneSkipTheFetch) {
  auto* manager = MakeManager([](TessaroAds& a) {
    a.stopShowingAds = true;
    a.placements = {MakePlacement(PlacementName::MainMenu, BannerAdNetwork::Admob, {}, InterstitialAdNetwork::None, {},
                                  RewardedVideoAdNetwork::None)};
  });
  // Unlike REMOVE_ADS, which still fills the registry and starts the networks, the flag set on the
  // object before its first frame leaves the registry empty.
  EXPECT_TRUE(manager->registry().empty());
  EXPECT_EQ(Lines(), std::vector<std::string>{"App focus state changed to : True"}) << "only the launch's focus gain";
}

TEST_F(ManagerStartup, AppOpenAdComesOnReturnsButNotOnTheLaunchFocus) {
  auto* manager = Start({}, AdShowMechanism::Priority, AppOpenAdNetwork::Admob);
  const std::string shown =
      "<color=green><b>SUCCESS:</b></color> Showing app-open ad <color=blue>TessaroStudio.AdmobAdsController</color>";
  // The engine's focus gain at launch is the first one: it shows nothing and allows the next.
  EXPECT_TRUE(manager->appOpenAllowedOnNextFocus());
  EXPECT_EQ(log.Count(shown), 0);
  Focus(false);
  Focus(true);
  // Only the first three lines matter here: they show that the ad comes directly after the focus
  // gain, with nothing logged in between.
  auto lines = Lines();
  lines.resize(std::min<std::size_t>(lines.size(), 3));
  EXPECT_EQ(lines, (std::vector<std::string>{"App focus state changed to : False", "App focus state changed to : True",
                                             shown}));
  Settle();  // the app-open ad took the focus and gives it back on closing: no second one
  // One loss comes from Focus(false) above and one from the ad itself when it covered the game.
  // Start cleared the log, so nothing from the launch is counted.
  EXPECT_EQ(log.Count("App focus state changed to : False"), 2);
  EXPECT_EQ(log.Count(shown), 1);

  // Back from an interstitial: no app-open ad; the following return shows one again.
  manager->placements = {MakePlacement(PlacementName::Gameplay, BannerAdNetwork::None, {InterstitialAdNetwork::Admob},
                                       InterstitialAdNetwork::None, {}, RewardedVideoAdNetwork::None)};
  manager->ShowInterstitial(0);
  // The flag drops inside ShowInterstitial, before another frame runs, so even a focus change in
  // the very next frame finds it cleared.
  EXPECT_FALSE(manager->appOpenAllowedOnNextFocus());
  Focus(false);
  Focus(true);
  Settle();
  EXPECT_EQ(log.Count(shown), 1);
  // The return that showed nothing allowed the next one again, so this one brings the count to
  // two.
  Focus(false);
  Focus(true);
  EXPECT_EQ(log.Count(shown), 2);
}

TEST_F(ManagerStartup, FocusLostWithTheKeyboardUpSkipsTheNextAppOpenAd) {
  auto* manager = Start({}, AdShowMechanism::Priority, AppOpenAdNetwork::Admob);
  device_->keyboard = true;
  Focus(false);
  // The keyboard is down again before the focus returns, which shows that its state at the moment
  // of losing focus is what counts.
  device_->keyboard = false;
  EXPECT_FALSE(manager->appOpenAllowedOnNextFocus());
  Focus(true);
  EXPECT_EQ(log.Count("<color=green><b>SUCCESS:</b></color> Showing app-open ad "
                      "<color=blue>TessaroStudio.AdmobAdsController</color>"),
            0);
}

TEST_F(ManagerStartup, EveryEnableSubscribesAgainAndClearingTwiceIsLikeOnce) {
  auto* manager = Start({}, AdShowMechanism::Priority, AppOpenAdNetwork::Admob);
  // The events are static and may have other listeners, so the count is compared with its earlier
  // value and not with a fixed number.
  const int before = TessaroAds::OnInterstitialAdShown.ListenerCount();
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  // Disabling leaves the existing listener in place and enabling adds another, so one off-and-on
  // raises the count by exactly one.
  EXPECT_EQ(TessaroAds::OnInterstitialAdShown.ListenerCount(), before + 1);
  EXPECT_EQ(TessaroAds::OnRewardedAdShown.ListenerCount(), before + 1);
  Focus(false);
  Focus(true);
  ASSERT_TRUE(manager->appOpenAllowedOnNextFocus());
  // The manager's handler now runs twice for one event. It only clears the flag, so the second run
  // changes nothing, and a single return to the app is enough to allow the ad again.
  TessaroAds::OnInterstitialAdShown.Invoke();
  EXPECT_FALSE(manager->appOpenAllowedOnNextFocus());
  Focus(false);
  Focus(true);
  EXPECT_TRUE(manager->appOpenAllowedOnNextFocus());
}

TEST_F(ManagerStartup, ASecondCopyRemovesItselfAndInstanceFindsTheFirst) {
  auto* manager = Start({});
  auto* copy = world.CreateObject("TessaroAds")->AddComponent<TessaroAds>();
  // The copy destroys itself, after which the raw pointer must not be used; the Ref turns false
  // instead.
  mh::Ref<TessaroAds> copyRef(copy);
  Run(0.1);
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(TessaroAds::Instance(), manager);
  // Start cleared the first manager's lines, so a count of zero means that the copy went away
  // before beginning a start-up of its own.
  EXPECT_EQ(log.Count("Trying to caching ad networks"), 0);
}

TEST_F(ManagerStartup, EveryCallIsTraced) {
  // The placements name no network, so these calls have nothing to show; the trace must record
  // them all the same.
  auto* manager = Start({MakePlacement(PlacementName::MainMenu, BannerAdNetwork::None, {}, InterstitialAdNetwork::None,
                                       {}, RewardedVideoAdNetwork::None),
                         MakePlacement(PlacementName::Gameplay, BannerAdNetwork::None, {}, InterstitialAdNetwork::None,
                                       {}, RewardedVideoAdNetwork::None)});
  std::vector<std::string> trace;
  // Keeps the text from "kind" onwards, which drops the part before it, where the time stands, and
  // leaves lines that can be compared exactly.
  int id = mh::Trace::AddListener([&](const std::string& line) {
    if (line.find("\"kind\":\"ad\"") != std::string::npos) trace.push_back(line.substr(line.find("\"kind\"")));
  });
  // A placement given by index is traced as a number, one given by name as a string.
  manager->ShowInterstitial(1);
  manager->ShowBanner(PlacementName::MainMenu);
  manager->LoadRewardedVideo();
  manager->ShowRewardedVideo(PlacementName::Gameplay);
  manager->HideAllAds();
  mh::Trace::RemoveListener(id);
  EXPECT_EQ(trace, (std::vector<std::string>{
                       R"("kind":"ad","call":"ShowInterstitial","placement":1})",
                       R"("kind":"ad","call":"ShowBanner","placement":"MainMenu"})",
                       R"("kind":"ad","call":"LoadRewardedVideo"})",
                       R"("kind":"ad","call":"ShowRewardedVideo","placement":"Gameplay"})",
                       R"("kind":"ad","call":"HideAllAds"})",
                   }));
}

}  // namespace
