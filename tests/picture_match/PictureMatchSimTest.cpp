#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// Runs the headless game on the memory game with its bot and returns the trace records.
std::vector<nlohmann::json> RunSim(const mhtest::TempDir& dir, double seconds, int seed) {
  std::string trace = dir.File("trace.jsonl");
  std::string cmd = std::string(MINIHUB_SIM_PATH) + " --quiet --seed " + std::to_string(seed) +
                    " --play PictureMatch --bot --auto-continue --until never --max-seconds " +
                    std::to_string(seconds) + " --data-dir " + dir.File("data") + " --trace " + trace +
                    " > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<nlohmann::json> out;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// One short word per record that matters to a play.
std::string Step(const nlohmann::json& r) {
  const std::string kind = r.value("kind", "");
  if (kind == "analytics") return r["name"].get<std::string>();
  if (kind == "result") return r["outcome"].get<std::string>() + " " + std::to_string(r["level"].get<int>());
  if (kind == "panel") return "panel " + r["name"].get<std::string>();
  if (kind == "pref") return r["key"].get<std::string>() + "=" + r["value"].dump();
  if (kind == "ad" && r.value("call", "").find("MREC") != std::string::npos) return r["call"].get<std::string>();
  return "";
}

TEST(PictureMatchSim, CardLoadingBotWinNextStartsLevelTwo) {
  mhtest::TempDir dir;
  std::vector<std::string> steps;
  for (auto& r : RunSim(dir, 30, 1))
    if (std::string s = Step(r); !s.empty()) steps.push_back(s);
  ASSERT_GE(steps.size(), 12u);
  steps.resize(12);
  ASSERT_EQ(steps[7].rfind("playerGems=", 0), 0u) << steps[7];
  ASSERT_EQ(steps[8].rfind("playerStars=", 0), 0u) << steps[8];
  int gems = std::stoi(steps[7].substr(11)), stars = std::stoi(steps[8].substr(12));
  EXPECT_TRUE(gems >= 1 && gems <= 3) << gems;
  EXPECT_TRUE(stars >= 1 && stars <= 3) << stars;
  steps[7] = "playerGems";
  steps[8] = "playerStars";
  EXPECT_EQ(steps, (std::vector<std::string>{"ShowMREC", "HideMREC", "game_picturematch_start", "win 1",
                                             "game_picturematch_complete", "PictureMatch=2", "panel win", "playerGems",
                                             "playerStars", "ShowMREC", "HideMREC", "game_picturematch_start"}));
}

TEST(PictureMatchSim, TheBotWinsLevelsOneToTen) {
  mhtest::TempDir dir;
  std::vector<std::string> results;
  for (auto& r : RunSim(dir, 110, 3))
    if (r.value("kind", "") == "result") results.push_back(Step(r));
  ASSERT_GE(results.size(), 10u);
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(results[level - 1], "win " + std::to_string(level));
}

}  // namespace
