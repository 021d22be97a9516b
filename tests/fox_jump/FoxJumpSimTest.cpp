// Fox jump in the headless game: from the hub card through the start prompt, the bot's play
// and its stored high score, which a second run on the same data folder raises; and a fox
// left standing loses to the first brick.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ClosedServer.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

std::vector<json> RunSim(const std::string& dataDir, const std::string& args, const std::string& trace) {
  std::string cmd = std::string(MINIHUB_SIM_PATH) + " --quiet --seed 1 --play FoxJump --config-server " +
                    mhtest::ClosedServerBase() + " " + args + " --data-dir " + dataDir + " --trace " + trace +
                    " > /dev/null 2>&1";
  std::system(cmd.c_str());
  std::vector<json> out;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

// The stored high scores in the order they were written.
std::vector<int> HighScores(const std::vector<json>& records) {
  std::vector<int> out;
  for (const json& r : records)
    if (r.value("kind", "") == "pref" && r["key"] == "FoxJump") out.push_back(r["value"].get<int>());
  return out;
}

int Count(const std::vector<json>& records, const std::string& kind) {
  int n = 0;
  for (const json& r : records) n += r.value("kind", "") == kind;
  return n;
}

TEST(FoxJumpSim, TheBotScoresPastThirtyThenStopsAndASecondRunRaisesTheStoredHighScore) {
  mhtest::TempDir dir;
  std::string data = dir.File("data");
  std::vector<int> first = HighScores(RunSim(data, "--bot --max-seconds 20", dir.File("one.jsonl")));
  ASSERT_FALSE(first.empty());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], static_cast<int>(i) + 1) << "one point a landing";

  auto records = RunSim(data, "--bot --until panel --max-seconds 120", dir.File("two.jsonl"));
  EXPECT_EQ(Count(records, "result"), 1) << "it stops jumping at 35, and the next brick ends the game";
  EXPECT_EQ(Count(records, "panel"), 1);
  std::vector<int> second = HighScores(records);
  ASSERT_FALSE(second.empty());
  // The stored best is only written again once the new score has caught up with it.
  EXPECT_EQ(second.front(), first.back());
  EXPECT_GE(second.back(), 30);
  EXPECT_EQ(second.back(), 35);
}

TEST(FoxJumpSim, AFoxThatNeverJumpsLosesToTheFirstBrick) {
  mhtest::TempDir dir;
  // Presses of the start control (real seconds) until it has gone: no tap ever reaches the fox.
  {
    std::ofstream script(dir.File("script.jsonl"));
    for (int at = 8; at <= 30; ++at) script << "{\"at\":" << at << ",\"press\":\"StartArea\"}\n";
  }
  auto records = RunSim(dir.File("data"), "--script " + dir.File("script.jsonl") + " --until panel --max-seconds 40",
                        dir.File("t.jsonl"));
  std::vector<std::string> story;
  for (const json& r : records) {
    std::string kind = r.value("kind", "");
    if (kind == "analytics") story.push_back(r["name"].get<std::string>());
    if (kind == "result") story.push_back(r["outcome"].get<std::string>());
    if (kind == "panel") story.push_back("panel " + r["name"].get<std::string>());
  }
  EXPECT_EQ(story, (std::vector<std::string>{"game_foxjump_start", "lose", "game_foxjump_failed", "panel lose"}));
  EXPECT_TRUE(HighScores(records).empty());
}

}  // namespace
