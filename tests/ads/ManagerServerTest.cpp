// The manager's start-up against the real configuration server on 127.0.0.1, on this app's
// build-time configuration.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "ManagerTestSupport.h"
#include "ads/adapters/AdmobAdsController.h"
#include "ads/adapters/UnityAdsController.h"
#include "build_settings.h"
#include "config_server/StubHttpPeer.h"
#include "content/ads/AppAdsConfiguration.h"
#include "platform/adsdk/AppLovin.h"
#include "support/ConfigServerFixture.h"

using namespace adstest;
using IN = TessaroStudio::InterstitialAdNetwork;

namespace {

// Starts the manager with this app's configuration against an HTTP server on the loopback address,
// then reads the registry, the adapters' fields, the simulated SDKs' call records and the log to
// see which configuration won. The AdsWorld constructor points the link base at a closed port, so
// this fixture's constructor, which runs after it, sets it again; the AdsWorld destructor clears
// it. A test must put its document on the server, or change the link base, before the manager is
// made, because the fetch takes place in the frames that MakeManager runs.
class ManagerServer : public AdsManager {
 protected:
  ManagerServer() { ServerCommunicator::SetLinkBase(server.base()); }
  // The test-ad switch is set after the app's configuration, so the argument wins over whatever
  // value the configuration gives it.
  TessaroAds* StartApp(bool testAds = true) {
    return MakeManager([testAds](TessaroAds& a) {
      mh::content::ApplyAppAdsConfiguration(a);
      a.useTestAds = testAds;
    });
  }
  // Keeps the registry's order, so comparing the result checks the order of the adapters as well
  // as which ones exist.
  std::vector<std::string> Names(const TessaroAds& a) {
    std::vector<std::string> out;
    for (auto& n : a.registry()) out.push_back(n->QualifiedName());
    return out;
  }
  mhtest::TestConfigServer server;
};

// Mixed spelling is part of the test: "roundrobin" and "unity" in lower case must be understood
// like "Admob" and "Unity". Applovin has a key under "ids" but no scene uses it, so it must not
// get an adapter.
constexpr const char* kRoundRobinDocument = R"({
  "ad_show_mechanism": "roundrobin",
  "app_open_ad": "Admob",
  "scenes": [
    {"name": "MainMenu", "banner_ad": "Admob", "banner_ad_position": "Bottom", "mrec_ad": "Admob"},
    {"name": "Gameplay", "banner_ad": "None", "interstitial_sequence": ["unity", "Admob"],
     "failover_interstitial": "Admob", "rewarded_sequence": ["Unity"], "failover_rewarded": "Admob"}
  ],
  "ids": {
    "Admob": {"app_id": "ca-app-pub-9~1", "ad_unit_banner": "srv-banner", "ad_unit_interstitial": "srv-inter",
              "ad_unit_rewarded": "srv-rewarded", "ad_unit_mrec": "srv-mrec", "ad_unit_app_open": "srv-open"},
    "Unity": {"app_id": "srv-game", "ad_unit_interstitial": "srv-unity-inter", "ad_unit_rewarded": "srv-unity-rewarded"},
    "Applovin": {"sdk_key": "srv-sdk-key"}
  }
})";

TEST_F(ManagerServer, ServerDocumentSwitchesToRoundRobinAndReplacesTheIdentifiers) {
  server.Put(mh::build::kBundleId, "Google", kRoundRobinDocument);
  // Test ads are off because with them on the AdMob adapter carries its own test identifiers, and
  // the ones from the document could not be checked.
  auto* ads = StartApp(false);

  // The line reports the size of the document, so the number is taken from the literal and stays
  // right when the literal is edited.
  EXPECT_EQ(log.Count("The server's ad configuration is applied (" + std::to_string(std::strlen(kRoundRobinDocument)) +
                      " bytes)"),
            1);
  EXPECT_EQ(ads->adShowMechanism, AdShowMechanism::RoundRobin);
  EXPECT_EQ(Names(*ads),
            (std::vector<std::string>{"TessaroStudio.AdmobAdsController", "TessaroStudio.UnityAdsController"}));
  auto* admob = ads->FindAdnetworkFromNetworksList<AdmobAdsController>();
  auto* unity = ads->FindAdnetworkFromNetworksList<UnityAdsController>();
  ASSERT_TRUE(admob && unity);
  EXPECT_EQ(admob->interstitialId, std::optional<std::string>("srv-inter"));
  EXPECT_EQ(admob->appOpenAdId, std::optional<std::string>("srv-open"));
  EXPECT_EQ(unity->gameId, "srv-game");
  EXPECT_EQ(unity->interstitialPlacementId, "srv-unity-inter");
  // Exactly one call each during the three seconds of start-up: a repeated load or a second
  // initialisation fails the test.
  EXPECT_EQ(sim().CountCalls("admob.interstitial.load srv-inter"), 1);
  EXPECT_EQ(sim().CountCalls("admob.app-open.load srv-open"), 1);
  EXPECT_EQ(sim().CountCalls("unity.init srv-game"), 1);
  EXPECT_EQ(sim().CountCalls("unity.load srv-unity-inter"), 1);
  // The document has no retry keys: the app's own settings stay.
  EXPECT_TRUE(admob->recheckAfterLoadFailed);
  EXPECT_EQ(admob->maxRecheckCount, 3);

  log.Clear();
  // Scene index 1 and the name Gameplay reach the same entry of the document. Its sequence has two
  // networks, so the position goes 0 (Unity), 1 (Admob) and back to 0, which the last check reads.
  ads->ShowInterstitial(1);
  // The first ad has to leave the screen before the second is asked for.
  Settle();
  ads->ShowInterstitial(PlacementName::Gameplay);
  EXPECT_EQ(log.Count(Shown("Showing interstitial ad", "UnityAdsController", 1)), 1);
  EXPECT_EQ(log.Count(Shown("Showing interstitial ad", "AdmobAdsController", 1)), 1);
  EXPECT_EQ(ads->roundRobinInterstitialPosition(), 0);
}

TEST_F(ManagerServer, WithoutADocumentTheBuildTimeConfigurationRuns) {
  auto* ads = StartApp();
  // Nothing was put on the server, hence the 404. The whole list is compared, so any further error
  // during start-up fails here too.
  EXPECT_EQ(log.Texts(mh::LogLevel::Error),
            (std::vector<std::string>{"ERROR: Couldn't download the json. HTTP status 404"}));
  EXPECT_EQ(log.Count("No configuration came from the server: the built-in ad configuration is used"), 1);
  EXPECT_EQ(ads->adShowMechanism, AdShowMechanism::Priority);
  EXPECT_EQ(Names(*ads),
            (std::vector<std::string>{"TessaroStudio.AdmobAdsController", "TessaroStudio.UnityAdsController",
                                      "TessaroStudio.ApplovinAdsController"}));
  auto* admob = ads->FindAdnetworkFromNetworksList<AdmobAdsController>();
  EXPECT_EQ(admob->interstitialId, std::optional<std::string>(AdmobAdsController::kTestInterstitialId));
  EXPECT_EQ(mh::adsdk::applovin::AppLovin::state().sdkKey, "minihub-applovin-sdk-key");

  // The hub's calls: banner, rewarded preload, then a rewarded video for a doubled reward.
  log.Clear();
  ads->ShowBanner(mh::content::kHubPlacement);
  ads->LoadRewardedVideo();
  Run(1);
  int rewards = 0;
  ads->ShowRewardedVideo(mh::content::kGameplayPlacement, [&] { ++rewards; });
  // Settle runs 3 s, longer than the simulated 2 s view, so the reward has come before it is
  // counted.
  Settle();
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(log.Contains(Shown("Showing banner ad", "AdmobAdsController", 0)));
  EXPECT_TRUE(log.Contains(Shown("Showing rewarded video ad", "AdmobAdsController", 1)));
}

TEST_F(ManagerServer, WithNoServerSetTheBuiltInConfigurationRunsWithOneInfoLine) {
  ServerCommunicator::SetLinkBase(std::string());
  auto* ads = StartApp();
  EXPECT_TRUE(log.Texts(mh::LogLevel::Error).empty()) << "no fetch: the server would have answered 404";
  EXPECT_EQ(log.Count("No configuration server is set: the built-in ad configuration is used"), 1);
  // The same three adapters in the same order as after a 404: skipping the fetch and failing it
  // lead to the same registry.
  EXPECT_EQ(Names(*ads),
            (std::vector<std::string>{"TessaroStudio.AdmobAdsController", "TessaroStudio.UnityAdsController",
                                      "TessaroStudio.ApplovinAdsController"}));
}

TEST_F(ManagerServer, OffTheFrameLoopTheFramesGoOnWhileAServerNeverAnswers) {
  mhtest::StubHttpPeer silent(std::nullopt);
  ServerCommunicator::SetLinkBase(silent.base());
  // This switch is static and would carry over into later tests. It is put back below before the
  // ASSERT, which leaves the function when it fails.
  TessaroAds::SetFetchOffFrameLoop(true);
  // A settle time of 0 runs no frame, so the loop below runs the first one itself and counts every
  // frame of the fetch.
  auto* ads = MakeManager([](TessaroAds& a) { mh::content::ApplyAppAdsConfiguration(a); }, 0);
  int framesWhileFetching = 0;
  // The request's timeout passes in real time, not engine time, so the loop is bounded by the
  // steady clock. The 30 s limit turns a start-up that never ends into a failed assertion instead
  // of a hang.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!ads->startupFinished() && std::chrono::steady_clock::now() < giveUp) {
    world.Frame(0.02);
    ++framesWhileFetching;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  TessaroAds::SetFetchOffFrameLoop(false);
  ASSERT_TRUE(ads->startupFinished());
  // About 4 s of 10 ms frames; a blocking fetch would have held the first frame for all of it.
  EXPECT_GT(framesWhileFetching, 10);
  EXPECT_EQ(log.Count("========== TIME OUT FETCHING JSON =========="), 1);
  EXPECT_EQ(log.Texts(mh::LogLevel::Error),
            (std::vector<std::string>{"ERROR: Couldn't download the json. Request timeout"}));
  Run(2);
  EXPECT_EQ(ads->registry().size(), 3u) << "the start-up went on with the built-in configuration";
}

TEST_F(ManagerServer, UnreadableDocumentEndsStartUpWithoutAdapters) {
  // One unreadable value is enough to refuse the whole document, although the mechanism beside it
  // is valid. Unlike after a 404, the start-up does not go on with the built-in configuration.
  server.Put(mh::build::kBundleId, "Google", R"({"hide_ads": "sometimes", "ad_show_mechanism": "RoundRobin"})");
  auto* ads = StartApp();
  EXPECT_TRUE(ads->registry().empty());
  EXPECT_FALSE(log.Contains("Trying to caching ad networks"));
  auto errors = log.Texts(mh::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  // Finding the prefix at position 0 means the line starts with it; the reason that follows is
  // left open and printed on failure.
  EXPECT_EQ(errors[0].rfind("TessaroStudio.RemoteConfigError: ", 0), 0u) << errors[0];
  // The placements are still those of the app's configuration, so the call looks for Admob, then
  // Unity, and writes one line for each missing adapter.
  EXPECT_EQ(LinesOf([&] { ads->ShowRewardedVideo(1, [] {}); }),
            (std::vector<std::string>{NoAdapter("rewarded video ad network", "Admob", 1),
                                      NoAdapter("rewarded video ad network", "Unity", 1)}));
}

TEST_F(ManagerServer, SyncAppPushesTheAppDataDocument) {
  auto* ads = StartApp();
  ::setenv("MINIHUB_PUSH_TOKEN", mhtest::TestConfigServer::kPushToken, 1);
  // The push token is in the environment only around this call and is removed straight after it,
  // so it does not reach later tests in the same process.
  std::string reply = ads->SyncApp();
  ::unsetenv("MINIHUB_PUSH_TOKEN");
  EXPECT_EQ(reply, "OK");
  // Reads the server's own store under the bundle and store pair, which proves that the document
  // was kept and not merely answered with OK.
  auto stored = server.store().NewestAppData({mh::build::kBundleId, "Google"});
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->body.find("\"interstitialAdSequence\""), std::string::npos);
  EXPECT_NE(stored->body.find("\"Gameplay\""), std::string::npos);
}

}  // namespace
