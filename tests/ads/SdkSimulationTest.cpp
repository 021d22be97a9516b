// The simulated vendor SDKs: policy texts, delivery in engine time, determinism, analytics.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "AdsTestSupport.h"
#include "platform/adsdk/Firebase.h"
#include "platform/adsdk/GoogleMobileAds.h"
#include "platform/adsdk/SdkDispatcher.h"
#include "platform/core/Trace.h"
#include "support/TempDir.h"

using namespace mh::adsdk;

namespace {

// Exercises the simulated ad and analytics SDKs directly, without a manager. A policy text decides
// for each network how loads and full-screen ads turn out, and results reach their callbacks only
// as frames move engine time on, so a test controls their arrival by the frames it runs. The
// simulations are shared by the whole process: the fixture's constructor resets them, and a test
// sets its policy before it loads anything.
class SdkSimulation : public adstest::AdsWorld {};

struct PolicyCase {
  const char* text;
  const char* error;  // "" = accepted
};

TEST_F(SdkSimulation, PolicyTextsAreReadOrRefusedWithAReason) {
  const PolicyCase cases[] = {
      {"admob:fill=0.25", ""},
      {"all:latency=0.1;unity:viewer=skip,duplicate-reward", ""},
      {"applovin:fail=1,view=0.5,init=0", ""},
      {"all:seed=7", ""},
      {"", "empty ad policy"},
      {"admob", "expected NETWORK:SETTINGS, got 'admob'"},
      {"facebook:fill=1", "unknown network 'facebook' (admob, unity, applovin or all)"},
      {"admob:fill=2", "'fill' must lie in 0..1"},
      {"admob:fill=abc", "'fill' needs a number, got 'abc'"},
      {"admob:latency=-1", "'latency' must lie in 0..3600 seconds"},
      {"admob:viewer=sleep", "viewer must be watch, skip, fail or manual, got 'sleep'"},
      {"admob:colour=red", "unknown setting 'colour'"},
      {"admob:fill", "expected KEY=VALUE, got 'fill'"},
      {"unity:seed=3", "seed is set on 'all' only"},
  };
  for (const auto& c : cases) {
    // An accepted text changes the shared policies, so each case starts from a clean state.
    sim().Reset();
    // The parser returns its error as text, and an empty result means accepted. Errors are
    // compared in full, so their wording is fixed by this table.
    EXPECT_EQ(ParseAdPolicy(c.text), c.error) << c.text;
  }
}

TEST_F(SdkSimulation, PolicyTextSetsEachNetworkAndAnErrorChangesNothing) {
  // Settings for all networks come first and the named sections add to them: Admob ends with
  // latency 0.1 from "all" and its own fill of 0.25, while init, viewer and view keep their
  // defaults.
  ASSERT_EQ(ParseAdPolicy("all:latency=0.1;unity:viewer=skip,duplicate-reward;admob:fill=0.25"), "");
  EXPECT_EQ(FormatAdPolicy(policy(AdNetworkId::Admob)), "fill=0.25,fail=0,latency=0.1,init=0.2,viewer=watch,view=2");
  EXPECT_EQ(FormatAdPolicy(policy(AdNetworkId::Unity)),
            "fill=1,fail=0,latency=0.1,init=0.2,viewer=skip,view=2,duplicate-reward");
  EXPECT_EQ(policy(AdNetworkId::AppLovin).loadLatency, 0.1);

  AdNetworkPolicy before = policy(AdNetworkId::Admob);
  // The Admob section is valid and stands before the faulty one, yet its fill must stay at 0.25: a
  // text is applied as a whole or not at all.
  EXPECT_NE(ParseAdPolicy("admob:fill=0;unity:bogus=1"), "");
  EXPECT_EQ(policy(AdNetworkId::Admob), before);
  EXPECT_NE(std::string(kAdPolicyHelp).find("viewer=ACTION"), std::string::npos);
}

TEST_F(SdkSimulation, CallbacksArriveAfterTheirLatencyInPostingOrderNeverInThePostingFrame) {
  std::vector<std::string> got;
  world.Frame(0.05);
  // Posted first but due last, so the order of arrival follows the due time; posting order decides
  // only between the two callbacks with equal delay.
  SdkDispatcher::Post(0.2, [&] { got.push_back("late"); });
  SdkDispatcher::Post(0, [&] { got.push_back("now-1"); });
  SdkDispatcher::Post(0, [&] { got.push_back("now-2"); });
  EXPECT_TRUE(got.empty());
  world.Frame(0.05);
  EXPECT_EQ(got, (std::vector<std::string>{"now-1", "now-2"}));
  // The frame before this and these two make 0.15 s since posting, short of the 0.2 s delay; the
  // single frame after them reaches it.
  Run(0.1);
  EXPECT_EQ(got.size(), 2u);
  Run(0.05);
  EXPECT_EQ(got, (std::vector<std::string>{"now-1", "now-2", "late"}));
}

TEST_F(SdkSimulation, LoadOutcomesRepeatForTheSameSeed) {
  // The return type is spelled out because one return gives a literal and the other a string. If
  // the policy were refused, both runs would return the same text, but the digit checks below
  // would fail.
  auto outcomes = [this]() -> std::string {
    // Resetting and setting the seed again takes the draws back to their start; without it the
    // second run would continue the first one's sequence.
    sim().Reset();
    if (!ParseAdPolicy("admob:fill=0.5,fail=0.2;all:seed=42").empty()) return "bad policy";
    std::string out;
    for (int i = 0; i < 40; ++i) out += static_cast<char>('0' + static_cast<int>(sim().DrawLoad(AdNetworkId::Admob)));
    return out;
  };
  std::string first = outcomes(), second = outcomes();
  EXPECT_EQ(first, second);
  // A sequence of equal outcomes would repeat as well, so each of the three outcomes has to turn
  // up among the 40 draws.
  EXPECT_NE(first.find('0'), std::string::npos);  // filled
  EXPECT_NE(first.find('1'), std::string::npos);  // no fill
  EXPECT_NE(first.find('2'), std::string::npos);  // network error
}

TEST_F(SdkSimulation, ManualFullScreenAdWaitsForTheFrontEnd) {
  policy(AdNetworkId::Admob).viewer = ViewerAction::Manual;
  policy(AdNetworkId::Admob).duplicateReward = true;
  std::shared_ptr<gma::RewardedAd> ad;
  gma::RewardedAd::Load(std::string("unit"), {}, [&](auto a, auto) { ad = a; });
  Run(0.6);
  ASSERT_TRUE(ad && ad->CanShowAd());
  int rewards = 0, closed = 0;
  ad->OnAdFullScreenContentClosed.AddListener([&] { ++closed; });
  ad->Show([&](const gma::Reward&) { ++rewards; });
  // Far longer than the 2 s view of an ad that is watched: a manual one stays on screen until
  // Finish is called.
  Run(10);
  ASSERT_TRUE(sim().showing());
  EXPECT_EQ(sim().showing()->format, FullScreenFormat::Rewarded);
  EXPECT_EQ(closed, 0);
  // Finish runs the callbacks before it returns, so the counts are checked without another frame.
  sim().Finish();
  EXPECT_EQ(rewards, 2);  // the network reports it twice; the adapters run the callback once
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(sim().showing());
  // An ad can be shown once; after that a new one has to be loaded.
  EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(SdkSimulation, DependencyCheckAnswersFromAnotherThreadAtAFixedEngineTime) {
  firebase::AnalyticsSimulation::Get().checkLatency = 0.2;
  // The callback runs on another thread, so the flag is atomic. It is stored after the thread's
  // id, which makes the id readable once the flag is seen as true.
  std::atomic<bool> answered{false};
  std::thread::id answeredOn;
  firebase::FirebaseApp::CheckAndFixDependenciesAsync([&](firebase::DependencyStatus s) {
    answeredOn = std::this_thread::get_id();
    answered = s == firebase::DependencyStatus::Available;
  });
  // 0.15 s is below the latency of 0.2 s; the next 0.1 s takes the total to 0.25 s, past it.
  Run(0.15);
  EXPECT_FALSE(answered);
  Run(0.1);
  EXPECT_TRUE(answered);
  EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST_F(SdkSimulation, DependencyCheckLeftPendingWhenTheWorldEndsDoesNotHang) {
  std::atomic<int> answers{0};
  {
    // A second world with a shorter life than the fixture's. It runs no frame, so the check is
    // still waiting when the block ends and the world's destructor has to let go of it.
    mh::World other;
    firebase::FirebaseApp::CheckAndFixDependenciesAsync([&](firebase::DependencyStatus) { ++answers; });
  }
  Run(1.0);  // the fixture's world goes on: the dropped check never answers late
  EXPECT_EQ(answers, 0);
}

TEST_F(SdkSimulation, AnalyticsEventsGoToTheFileAndTheTrace) {
  mhtest::TempDir dir;
  firebase::AnalyticsSimulation::Get().dataDir = dir.path().string();
  std::vector<std::string> trace;
  int id = mh::Trace::AddListener([&](const std::string& line) {
    if (line.find("\"kind\":\"analytics\"") != std::string::npos) trace.push_back(line);
  });
  firebase::FirebaseAnalytics::LogEvent("game_swapcup_start", "game_swapcup_start", "game_swapcup_start");
  firebase::FirebaseAnalytics::LogEvent("app_open");
  mh::Trace::RemoveListener(id);

  ASSERT_EQ(trace.size(), 2u);
  // Searches within the line, because other fields come before "kind". An event logged by name
  // alone has no "param" or "value" key, as the second line shows.
  EXPECT_NE(
      trace[0].find(
          R"("kind":"analytics","name":"game_swapcup_start","param":"game_swapcup_start","value":"game_swapcup_start"})"),
      std::string::npos);
  EXPECT_NE(trace[1].find(R"("kind":"analytics","name":"app_open"})"), std::string::npos);

  std::ifstream in(dir.File("analytics.jsonl"));
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  // Compares the line only up to the time's value, so the test does not depend on the clock.
  EXPECT_EQ(
      first.rfind(R"({"name":"game_swapcup_start","param":"game_swapcup_start","value":"game_swapcup_start","time":")",
                  0),
      0u)
      << first;
  EXPECT_EQ(second.rfind(R"({"name":"app_open","time":")", 0), 0u) << second;
}

TEST_F(SdkSimulation, TheAnalyticsFileIsRotatedAtItsLimitKeepingTwoOlderFiles) {
  namespace fs = std::filesystem;
  mhtest::TempDir dir;
  auto& sim = firebase::AnalyticsSimulation::Get();
  sim.dataDir = dir.path().string();
  sim.rotateAtBytes = 200;  // about three event lines
  // Cuts each line before its time, leaving the event alone; the expected texts therefore end
  // without a closing brace.
  auto lines = [&](const std::string& name) {
    std::ifstream in(dir.File(name));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line.substr(0, line.find(",\"time\"")));
    return out;
  };
  for (int i = 0; i < 12; ++i) firebase::FirebaseAnalytics::LogEvent("level_win", "level", std::to_string(i));
  // The simulation object outlives this test, so the tiny limit is lifted to 1 MiB again before
  // anything else logs.
  sim.rotateAtBytes = 1 << 20;

  // No file goes past the limit and nothing is lost until the third file is dropped.
  for (const char* name : {"analytics.jsonl", "analytics.jsonl.1", "analytics.jsonl.2"}) {
    ASSERT_TRUE(fs::exists(dir.File(name))) << name;
    EXPECT_LE(fs::file_size(dir.File(name)), 200u) << name;
  }
  EXPECT_FALSE(fs::exists(dir.File("analytics.jsonl.3")));
  const auto current = lines("analytics.jsonl"), newer = lines("analytics.jsonl.1"), older = lines("analytics.jsonl.2");
  ASSERT_FALSE(current.empty());
  EXPECT_EQ(current.back(), R"({"name":"level_win","param":"level","value":"11")");
  // Joined from oldest to newest: a higher number in the file name means older events.
  std::vector<std::string> all = older;
  all.insert(all.end(), newer.begin(), newer.end());
  all.insert(all.end(), current.begin(), current.end());
  // The kept lines must be the last of the 12 events. With 9 lines kept, for example, k = 1 stands
  // for event 12 - 9 + 1 = 4 and k = 8 for event 11.
  for (std::size_t k = 1; k < all.size(); ++k)  // one run of events, in order, across the files
    EXPECT_EQ(all[k], R"({"name":"level_win","param":"level","value":")" +
                          std::to_string(12 - static_cast<int>(all.size()) + static_cast<int>(k)) + "\"");
}

}  // namespace
