// The shipped ad configuration in the headless game: with networks that fill one load in four,
// interstitials are still served long after the first failures of every network.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/GameSimRun.h"

namespace {

TEST(AdsSim, InterstitialsKeepComingWhenNetworksFillOneLoadInFour) {
  // Before load retries went on past their count, this run served its last interstitial at 55 s.
  const mhtest::GameSimRun run =
      mhtest::RunGameSim("SwapCup", "--bot --auto-continue --seed 1 --max-seconds 600 --ads 'all:fill=0.25,seed=7'");
  ASSERT_EQ(run.exitCode, 0);
  int requested = 0;
  std::vector<double> served;
  for (const std::string& line : run.trace) {
    const auto r = nlohmann::json::parse(line, nullptr, false);
    if (r.is_discarded()) continue;
    if (r.value("kind", "") == "ad" && r.value("call", "") == "ShowInterstitial") ++requested;
    const std::string text = r.value("text", "");
    if (text.find("Showing interstitial ad") != std::string::npos ||
        text.find("Showing failover interstitial ad") != std::string::npos)
      served.push_back(r["t"].get<double>());
  }
  EXPECT_GE(requested, 15);
  EXPECT_GE(served.size(), 5u);
  ASSERT_FALSE(served.empty());
  EXPECT_GT(served.back(), 300.0);
}

}  // namespace
