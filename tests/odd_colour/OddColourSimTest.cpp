// The odd-colour game in the headless app: one level end to end with the bot, ten levels in
// a row, and a loss on the countdown that keeps the stored level.
#include <gtest/gtest.h>

#include "support/GameSimRun.h"

namespace {

using mhtest::GameSimRun;
using mhtest::RunGameSim;

TEST(OddColourSim, CardLoadingBotWinPanelNextAndLevelTwoStarts) {
  GameSimRun run = RunGameSim("FindColor", "--bot --auto-continue --seed 3 --until never --max-seconds 30");
  ASSERT_EQ(run.exitCode, 0);
  int hub = run.Find(0, {"\"kind\":\"scene\"", "\"name\":\"MainMenu\""});
  int mrec = run.Find(hub, {"\"call\":\"ShowMREC\"", "\"placement\":0"});
  int start = run.Find(mrec, {"\"kind\":\"analytics\"", "\"name\":\"game_findcolor_start\""});
  int win = run.Find(start, {"\"kind\":\"result\"", "\"game\":\"FindColor\"", "\"outcome\":\"win\"", "\"level\":1}"});
  int complete = run.Find(win, {"\"kind\":\"analytics\"", "\"name\":\"game_findcolor_complete\""});
  int stored = run.Find(win, {"\"kind\":\"pref\"", "\"key\":\"FindColor\"", "\"value\":2"});
  int panel = run.Find(complete, {"\"kind\":\"panel\"", "\"name\":\"win\""});
  int gems = run.Find(panel, {"\"kind\":\"pref\"", "\"key\":\"playerGems\""});
  int again = run.Find(gems, {"\"kind\":\"analytics\"", "\"name\":\"game_findcolor_start\""});
  for (int i : {hub, mrec, start, win, complete, stored, panel, gems, again}) ASSERT_GE(i, 0);
  EXPECT_GE(run.ValueAt(gems), 1);
  EXPECT_LE(run.ValueAt(gems), 3);
  EXPECT_EQ(run.Count("\"outcome\":\"lose\""), 0);
}

TEST(OddColourSim, TheBotWinsLevelsOneToTen) {
  GameSimRun run = RunGameSim("FindColor", "--bot --auto-continue --seed 11 --until never --max-seconds 200");
  ASSERT_EQ(run.exitCode, 0);
  int at = 0;
  for (int level = 1; level <= 10; ++level) {
    at = run.Find(at, {"\"kind\":\"result\"", "\"outcome\":\"win\"", "\"level\":" + std::to_string(level) + "}"});
    ASSERT_GE(at, 0) << "level " << level << " not won";
  }
  EXPECT_EQ(run.Count("\"outcome\":\"lose\""), 0);
}

TEST(OddColourSim, TheCountdownRunsOutAndTheStoredLevelStays) {
  GameSimRun run = RunGameSim("FindColor", "--seed 5 --until panel --max-seconds 60");
  ASSERT_EQ(run.exitCode, 0);
  int lose = run.Find(0, {"\"kind\":\"result\"", "\"game\":\"FindColor\"", "\"outcome\":\"lose\"", "\"level\":1}"});
  int failed = run.Find(lose, {"\"kind\":\"analytics\"", "\"name\":\"game_findcolor_failed\""});
  int panel = run.Find(failed, {"\"kind\":\"panel\"", "\"name\":\"lose\""});
  for (int i : {lose, failed, panel}) ASSERT_GE(i, 0);
  EXPECT_EQ(run.Count("\"key\":\"FindColor\""), 0) << "a loss stores no level";
}

}  // namespace
