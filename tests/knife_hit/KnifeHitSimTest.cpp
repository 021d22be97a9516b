// Knife hit in the headless game: from the hub card through loading, the bot's play, the
// win panel and Next into level 2, and on through level 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ClosedServer.h"
#include "support/StoryOrder.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Runs the simulator on seed 1 with the bot, pressing Next on every win, and returns the
// trace records.
std::vector<json> RunSim(double seconds) {
  mhtest::TempDir dir;
  std::string trace = dir.File("trace.jsonl");
  std::string cmd = std::string(MINIHUB_SIM_PATH) + " --quiet --config-server " + mhtest::ClosedServerBase() +
                    " --seed 1 --play KniefHit --bot --auto-continue --until never --max-seconds " +
                    std::to_string(seconds) + " --data-dir " + dir.File("data") + " --trace " + trace +
                    " > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<json> out;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

// The records that tell a play, as short words; the first knife count of each level too.
std::vector<std::string> Story(const std::vector<json>& records) {
  std::vector<std::string> out;
  bool afterStart = false;
  for (const json& r : records) {
    std::string kind = r.value("kind", "");
    std::string s;
    if (kind == "analytics") s = r["name"].get<std::string>();
    if (kind == "result") s = r["outcome"].get<std::string>() + " " + std::to_string(r["level"].get<int>());
    if (kind == "panel") s = "panel " + r["name"].get<std::string>();
    if (kind == "pref") s = r["key"].get<std::string>() + "=" + r["value"].dump();
    if (kind == "ad" && r.value("call", "").find("MREC") != std::string::npos) s = r["call"].get<std::string>();
    if (kind == "log" && afterStart && r["level"] == "debug" &&
        r["text"].get<std::string>().find_first_not_of("0123456789") == std::string::npos) {
      s = "knives " + r["text"].get<std::string>();  // the spawner logs the hits still needed
      afterStart = false;
    }
    if (s.empty()) continue;
    if (kind == "analytics") afterStart = s.ends_with("_start");
    out.push_back(s);
  }
  return out;
}

TEST(KnifeHitSim, CardLoadingBotWinNextStartsLevelTwo) {
  std::vector<std::string> story = Story(RunSim(20));
  std::vector<int> at = mhtest::FindInOrder(
      story,
      {"ShowMREC", "HideMREC", "game_kniefhit_start", "knives 3", "win 1", "game_kniefhit_complete", "KniefHit=2",
       "panel win", "playerGems=", "playerStars=", "ShowMREC", "HideMREC", "game_kniefhit_start", "knives 4"});
  const int gems = mhtest::ValueOf(story, at[8]), stars = mhtest::ValueOf(story, at[9]);
  EXPECT_TRUE(gems >= 1 && gems <= 3) << gems;
  EXPECT_TRUE(stars >= 1 && stars <= 3) << stars;
  // One outcome before the next level starts.
  EXPECT_EQ(std::count_if(story.begin(), story.begin() + std::max(at[12], 0),
                          [](const std::string& s) { return s.starts_with("win ") || s.starts_with("lose "); }),
            1);
}

TEST(KnifeHitSim, TheBotWinsLevelsOneToTen) {
  std::vector<int> won;
  int lost = 0;
  for (const json& r : RunSim(112))
    if (r.value("kind", "") == "result") {
      if (r["outcome"] == "win")
        won.push_back(r["level"].get<int>());
      else
        ++lost;
    }
  EXPECT_EQ(lost, 0);
  ASSERT_GE(won.size(), 10u);
  won.resize(10);
  EXPECT_EQ(won, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
