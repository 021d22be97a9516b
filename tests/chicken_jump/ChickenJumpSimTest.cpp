// Chicken Jump in the headless game: from the hub card through loading, the mode panel, the
// bot's play, the win panel and Next into level 2; the touch bot through level 10 and the
// voice bot, singing into the generated microphone, through level 5.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameSimRun.h"

namespace {

using nlohmann::json;

std::vector<json> RunSim(double seconds, const std::string& extra = "") {
  mhtest::GameSimRun run =
      mhtest::RunGameSim("ChickenJump", "--seed 1 --bot --auto-continue --until never --max-seconds " +
                                            std::to_string(seconds) + " " + extra);
  EXPECT_EQ(run.exitCode, 0);
  return run.Records();
}

// The records that tell a play, as short words.
std::vector<std::string> Story(const std::vector<json>& records) {
  std::vector<std::string> out;
  for (const json& r : records) {
    std::string kind = r.value("kind", "");
    std::string s;
    if (kind == "analytics") s = r["name"].get<std::string>();
    if (kind == "result") s = r["outcome"].get<std::string>() + " " + std::to_string(r["level"].get<int>());
    if (kind == "panel") s = "panel " + r["name"].get<std::string>();
    if (kind == "pref" && r["key"] != "playerGems" && r["key"] != "playerStars")
      s = r["key"].get<std::string>() + "=" + r["value"].dump();
    if (kind == "log" && r["text"] == "GameManager -> Rest") s = "run starts";  // the mode was answered
    if (!s.empty()) out.push_back(s);
  }
  return out;
}

// The levels won in order, and the losses on the levels up to `lastLevel`.
std::vector<int> Won(const std::vector<json>& records, int* lost, int lastLevel = 1 << 30) {
  std::vector<int> won;
  for (const json& r : records)
    if (r.value("kind", "") == "result") {
      if (r["outcome"] == "win")
        won.push_back(r["level"].get<int>());
      else if (r["level"].get<int>() <= lastLevel)
        ++*lost;
    }
  return won;
}

TEST(ChickenJumpSim, CardModePanelBotWinNextStartsLevelTwo) {
  std::vector<std::string> story = Story(RunSim(40));
  ASSERT_GE(story.size(), 7u);
  story.resize(7);
  EXPECT_EQ(story,
            (std::vector<std::string>{"game_chickenjump_start", "run starts", "win 1", "game_chickenjump_complete",
                                      "ChickenJump=2", "panel win", "game_chickenjump_start"}));
}

TEST(ChickenJumpSim, TheHumanModelChoosesTouchAndHopsTheFirstTrack) {
  mhtest::GameSimRun run = mhtest::RunGameSim("ChickenJump", "--seed 1 --bot human --until panel --max-seconds 90");
  ASSERT_EQ(run.exitCode, 0);
  std::vector<std::string> story = Story(run.Records());
  ASSERT_GE(story.size(), 3u);
  story.resize(3);
  EXPECT_EQ(story, (std::vector<std::string>{"game_chickenjump_start", "run starts", "win 1"}));
}

TEST(ChickenJumpSim, TheTouchBotWinsLevelsOneToTen) {
  int lost = 0;
  std::vector<int> won = Won(RunSim(520), &lost, 10);
  EXPECT_EQ(lost, 0);
  ASSERT_GE(won.size(), 10u);
  won.resize(10);
  EXPECT_EQ(won, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(ChickenJumpSim, TheVoiceBotWinsLevelsOneToFiveBySound) {
  int lost = 0;
  std::vector<json> records = RunSim(200, "--voice");
  std::vector<int> won = Won(records, &lost);
  EXPECT_EQ(lost, 0);
  ASSERT_GE(won.size(), 5u);
  won.resize(5);
  EXPECT_EQ(won, (std::vector<int>{1, 2, 3, 4, 5}));
  // It played by voice: the microphone recorded the generated tone.
  bool recorded = false;
  for (const json& r : records)
    recorded = recorded || (r.value("kind", "") == "log" && r["text"] == "recording started with Generated tone");
  EXPECT_TRUE(recorded);
}

}  // namespace
