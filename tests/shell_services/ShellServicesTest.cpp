/*
 * Runs the whole app headless and checks the services around the games: the no-network panel,
 * cross promotion, analytics, the purchase button and the ad console. Most tests start the hub
 * through the fixture, change the simulated device or a service's state, and step the simulation.
 * What happened is then read from trace lines, captured logs, opened links or the analytics file.
 * The offline test starts the app itself, since it has to watch the very first frame.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "ads/TessaroAds.h"
#include "content/AdConsoleScene.h"
#include "content/SettingsPanel.h"
#include "content/ShellWidgets.h"
#include "hub/TestGame.h"
#include "platform/adsdk/Firebase.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceServices.h"
#include "shell/CrossPrromotionAdHandler.h"
#include "shell/FirebaseAnalytics.h"
#include "shell/InAppPurchaseButton.h"
#include "support/HubFixture.h"

using namespace mh;
using namespace mhtest;

namespace {
// The cast is unchecked and relies on the fixture having installed a headless device.
HeadlessDevice& Dev() { return static_cast<HeadlessDevice&>(Device::Get()); }
bool PanelUp(World& w) { return w.Find(content::kNetworkPanel) != nullptr; }
}  // namespace

// Adds a trace listener that a test can attach before the app starts. The listener captures this
// fixture, so TearDown removes it even when a failed ASSERT has left the test early.
class ShellServices : public HubFixture {
 protected:
  void TearDown() override {
    Trace::RemoveListener(traceId);
    HubFixture::TearDown();
  }
  int traceId = 0;
  std::vector<std::string> early;
};

TEST_F(ShellServices, OfflineStartShowsThePanelAndRetryRestartsOnlyWithNetwork) {
  startOffline = true;
  // Attached before StartApp so that the first Splash line is caught too.
  traceId = Trace::AddListener([this](const std::string& l) { early.push_back(l); });
  content::AppOptions o;
  o.dataDir = dir.path().string();
  o.offline = true;
  o.catalogue = std::vector<GameEntry>{LevelledGame(GameType::SwapCup, 1)};
  std::string err;
  ASSERT_TRUE(content::StartApp(world, o, &err)) << err;
  sim.Step();
  EXPECT_TRUE(PanelUp(world)) << "on the first frame";
  // Still offline, so this retry must leave the panel up and start nothing.
  ASSERT_TRUE(Press(content::kRetryButton));
  sim.Step();
  sim.Step();
  EXPECT_TRUE(PanelUp(world));
  Dev().reachable = true;
  ASSERT_TRUE(Press(content::kRetryButton));
  sim.Step();
  sim.Step();
  // One Splash line belongs to the first start and one to the retry with the network back. A third
  // would mean that the offline retry had restarted the app as well.
  int splashes = 0;
  for (auto& l : early)
    if (l.find(R"("kind":"scene","name":"Splash")") != std::string::npos) ++splashes;
  EXPECT_EQ(splashes, 2) << "the app starts over from its first scene";
  EXPECT_FALSE(PanelUp(world));
  Trace::RemoveListener(traceId);
}

TEST_F(ShellServices, LosingTheNetworkMidPlayShowsThePanelWithinAFrame) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  EXPECT_FALSE(PanelUp(world));
  Dev().reachable = false;
  sim.Step();
  EXPECT_TRUE(PanelUp(world));
  Dev().reachable = true;
  Run(0.5);
  EXPECT_TRUE(PanelUp(world)) << "getting the network back does not hide it";
}

TEST_F(ShellServices, CrossPromotionRotatesEveryPeriodAndATapOpensTheEntryOnScreen) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  auto* promo = world.Find(content::kPromoButton)->GetComponent<CrossPrromotionAdHandler>();
  ASSERT_NE(promo, nullptr);
  std::vector<std::string> names;
  // Notes the name on screen six times, 3 s apart. Random picks may repeat, so the test asks only
  // for more than one distinct name.
  for (int i = 0; i < 6; ++i) {
    names.push_back(promo->appNameText->text);
    Run(3);
  }
  std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_GT(distinct.size(), 1u) << "random entries over six periods";
  ASSERT_TRUE(Press(content::kPromoButton));
  ASSERT_FALSE(Dev().openedUrls.empty());
  EXPECT_EQ(Dev().openedUrls.back(), promo->ads[static_cast<std::size_t>(promo->adIndexToShow)].url);

  // With random choice off, the handler must keep to the index it is given. The first 3 s let it
  // put entry 2 on screen, the next 3 s show that it stays.
  promo->randomShow = false;
  promo->adIndexToShow = 2;
  Run(3);
  std::string fixed = promo->appNameText->text;
  Run(3);
  EXPECT_EQ(promo->appNameText->text, fixed);
  EXPECT_EQ(fixed, promo->ads[2].appName);
}

TEST_F(ShellServices, AnalyticsEventsBeforeReadyAreDropped) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  ASSERT_TRUE(FirebaseAnalytics::isReady.load());
  // Clears the flag by hand to imitate the time before Firebase is ready. Once it is set again,
  // the early event must not appear late: it is dropped, not queued.
  FirebaseAnalytics::isReady = false;
  FirebaseAnalytics::LogEvent("early_event", "p", "v");
  FirebaseAnalytics::isReady = true;
  FirebaseAnalytics::LogEvent("late_event", "p", "v");
  Run(0.1);
  EXPECT_TRUE(Lines("analytics", "early_event").empty());
  EXPECT_EQ(Lines("analytics", "late_event").size(), 1u);
  // The file written by the simulation is read as well, so the event must be missing there and not
  // just from the trace.
  std::ifstream in(adsdk::firebase::AnalyticsSimulation::Get().eventsPath());
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all.find("early_event"), std::string::npos);
  EXPECT_NE(all.find("late_event"), std::string::npos);
}

TEST_F(ShellServices, PurchaseButtonSkipsExactlyTheNextAppOpenAdWhileAdsAreOn) {
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  Run(2);
  GameObject* obj = world.CreateObject("Buy");
  auto* button = obj->AddComponent<Button>();
  obj->AddComponent<InAppPurchaseButton>();
  // Counts the traced calls for an app-open ad. Losing and regaining focus stands for leaving the
  // app and coming back.
  auto appOpens = [&] { return Lines("ad", "\"ShowAppOpenAd\"").size(); };
  std::size_t before = appOpens();
  button->Click();
  Focus(false);
  Focus(true);
  EXPECT_EQ(appOpens(), before) << "the return from the store shows no app-open ad";
  Focus(false);
  Focus(true);
  EXPECT_EQ(appOpens(), before + 1) << "only the next one is skipped";
  // With ads off the click must not arm the skip. The next return is therefore traced as a call
  // again, which brings the count to before + 2; had the click worked, it would stay at before +
  // 1.
  TessaroStudio::TessaroAds::Instance()->stopShowingAds = true;
  button->Click();
  Focus(false);
  Focus(true);
  EXPECT_EQ(appOpens(), before + 2) << "with ads off the button does nothing";
}

TEST_F(ShellServices, AdConsoleSwitchesMechanismAndRewardsOnceAndRefusesBadText) {
  developer = true;
  StartHub({LevelledGame(GameType::SwapCup, 1)});
  // The rewarded video for number 1 has to be loaded first, because the console is asked to show
  // that same number further down.
  ASSERT_TRUE(RunUntil([] { return TessaroStudio::TessaroAds::Instance()->IsRewardedVideoLoaded(1); }, 10));
  ASSERT_TRUE(Press(content::kSettingsButton));
  Run(0.6);
  ASSERT_TRUE(Press(content::kAdConsoleButton));
  ASSERT_TRUE(RunUntil([&] { return world.Find(content::kConsoleInput) != nullptr; }, 8));
  Run(0.7);
  // Starts after the way to the console, so log lines from startup do not enter the counts below.
  LogCapture log;
  auto* input = world.Find(content::kConsoleInput)->GetComponent<InputField>();
  auto* drop = world.Find(content::kConsoleMechanism)->GetComponent<Dropdown>();
  drop->SetValue(1);
  EXPECT_TRUE(log.Contains("RoundRobin"));
  EXPECT_EQ(TessaroStudio::TessaroAds::Instance()->adShowMechanism, TessaroStudio::AdShowMechanism::RoundRobin);

  input->SetText("1");
  ASSERT_TRUE(Press("ShowRewarded"));
  Run(4);
  EXPECT_EQ(log.Count("Rewarded Video Completed! Here is the Reward!"), 1);

  // Text that is no number must end in one logged error and no new ad line. The error count covers
  // everything since the capture began, so the steps above must have logged none either.
  std::size_t adCalls = Lines("ad").size();
  input->SetText("abc");
  ASSERT_TRUE(Press("ShowInterstitial"));
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(Lines("ad").size(), adCalls) << "nothing reaches the manager";
}
