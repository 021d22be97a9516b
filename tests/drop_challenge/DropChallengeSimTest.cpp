// The drop challenge in the headless game: from the hub card through loading, the bot's
// play, the win panel and Next into level 2, and on through all eight levels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

using nlohmann::json;

std::vector<json> RunSim(double seconds) {
  mhtest::TempDir dir;
  std::string trace = dir.File("trace.jsonl");
  std::string cmd = std::string(MINIHUB_SIM_PATH) +
                    " --quiet --seed 1 --play MatchChallenge --bot --auto-continue --until never --max-seconds " +
                    std::to_string(seconds) + " --data-dir " + dir.File("data") + " --trace " + trace +
                    " > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<json> out;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

// One short word per record that tells a play.
std::string Step(const json& r) {
  const std::string kind = r.value("kind", "");
  if (kind == "analytics") return r["name"].get<std::string>();
  if (kind == "result") return r["outcome"].get<std::string>() + " " + std::to_string(r["level"].get<int>());
  if (kind == "panel") return "panel " + r["name"].get<std::string>();
  if (kind == "pref") return r["key"].get<std::string>() + "=" + r["value"].dump();
  if (kind == "ad" && r.value("call", "").find("MREC") != std::string::npos) return r["call"].get<std::string>();
  return "";
}

TEST(DropChallengeSim, CardLoadingBotWinNextStartsLevelTwo) {
  std::vector<std::string> steps;
  for (const json& r : RunSim(30))
    if (std::string s = Step(r); !s.empty()) steps.push_back(s);
  ASSERT_GE(steps.size(), 12u);
  steps.resize(12);
  ASSERT_EQ(steps[7].rfind("playerGems=", 0), 0u) << steps[7];
  ASSERT_EQ(steps[8].rfind("playerStars=", 0), 0u) << steps[8];
  steps[7] = "playerGems";
  steps[8] = "playerStars";
  EXPECT_EQ(steps,
            (std::vector<std::string>{"ShowMREC", "HideMREC", "game_matchchallenge_start", "win 1",
                                      "game_matchchallenge_complete", "MatchChallenge=2", "panel win", "playerGems",
                                      "playerStars", "ShowMREC", "HideMREC", "game_matchchallenge_start"}));
}

TEST(DropChallengeSim, TheBotWinsLevelsOneToEight) {
  std::vector<int> won;
  int lost = 0;
  for (const json& r : RunSim(150))
    if (r.value("kind", "") == "result") {
      if (r["outcome"] == "win")
        won.push_back(r["level"].get<int>());
      else
        ++lost;
    }
  EXPECT_EQ(lost, 0);
  ASSERT_GE(won.size(), 8u);
  won.resize(8);
  EXPECT_EQ(won, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
