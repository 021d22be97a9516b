/*
 * Plays the memory game in the headless simulator, run as a child process with its bot, and checks
 * the trace it leaves. RunSim starts the process, waits for it to end and parses the trace file,
 * one JSON record to a line. Step turns a record into a short word, or an empty string when the
 * record plays no part, and the tests check the order and number of those words. Each test has its
 * own temporary data folder, so the two runs share no stored progress.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ClosedServer.h"
#include "support/StoryOrder.h"
#include "support/TempDir.h"

namespace {

// Runs the headless game on the memory game with its bot and returns the trace records.
std::vector<nlohmann::json> RunSim(const mhtest::TempDir& dir, double seconds, int seed) {
  std::string trace = dir.File("trace.jsonl");
  std::string cmd =
      std::string(MINIHUB_SIM_PATH) + " --quiet --config-server " + mhtest::ClosedServerBase() + " --seed " +
      std::to_string(seed) + " --play PictureMatch --bot --auto-continue --until never --max-seconds " +
      std::to_string(seconds) + " --data-dir " + dir.File("data") + " --trace " + trace + " > /dev/null 2>&1";
  // This check does not stop the run: after a bad exit the trace is still read, and a file that
  // cannot be opened gives an empty list.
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
  // Positions are read by index below, counted from 0 in this list: at[7] is the gems entry, at[8]
  // the stars and at[11] the second start.
  std::vector<int> at =
      mhtest::FindInOrder(steps, {"ShowMREC", "HideMREC", "game_picturematch_start", "win 1",
                                  "game_picturematch_complete", "PictureMatch=2", "panel win",
                                  "playerGems=", "playerStars=", "ShowMREC", "HideMREC", "game_picturematch_start"});
  const int gems = mhtest::ValueOf(steps, at[7]), stars = mhtest::ValueOf(steps, at[8]);
  EXPECT_TRUE(gems >= 1 && gems <= 3) << gems;
  EXPECT_TRUE(stars >= 1 && stars <= 3) << stars;
  // One result in all may come before the second start. The max keeps a negative position from
  // making an end that lies before begin().
  EXPECT_EQ(std::count_if(steps.begin(), steps.begin() + std::max(at[11], 0),
                          [](const std::string& s) { return s.starts_with("win ") || s.starts_with("lose "); }),
            1);
}

TEST(PictureMatchSim, TheBotWinsLevelsOneToTen) {
  mhtest::TempDir dir;
  std::vector<std::string> results;
  for (auto& r : RunSim(dir, 110, 3))
    if (r.value("kind", "") == "result") results.push_back(Step(r));
  // Must be fatal, since the loop reads up to results[9].
  ASSERT_GE(results.size(), 10u);
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(results[level - 1], "win " + std::to_string(level));
}

}  // namespace
