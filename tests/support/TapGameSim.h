#pragma once
// What the countdown games' scenarios add to the shared ones (support/GameSimRun.h): the
// bot goes on to win level 2 as well, and an idle player loses once when the time runs out.
#include <gtest/gtest.h>

#include <string>

#include "support/GameSimRun.h"

namespace mhtest {

// The play from the card into level 2 (ExpectLevelOneWonAndNextStartsLevelTwo), then the
// bot's win of level 2.
inline void ExpectBotWinsLevelsOneAndTwoFromTheCard(const std::string& game, double maxSeconds) {
  GameSimRun run = RunBotFromTheCard(game, maxSeconds);
  ExpectLevelOneWonAndNextStartsLevelTwo(run, game);
  int first = run.Find(0, {"\"kind\":\"result\"", "\"outcome\":\"win\"", "\"level\":1}"});
  EXPECT_GE(run.Find(first, {"\"kind\":\"result\"", "\"outcome\":\"win\"", "\"level\":2}"}), 0) << "level 2 won";
}

// Nobody taps (seed 4): the countdown of `seconds` runs out, one loss is reported and one
// lose panel opens.
inline void ExpectIdleLosesOnce(const std::string& game, double maxSeconds, double seconds) {
  GameSimRun run = RunGameSim(game, "--seed 4 --until never --max-seconds " + std::to_string(maxSeconds));
  const std::string event = "\"name\":\"game_" + EventStem(game);
  ASSERT_EQ(run.exitCode, 0);
  int start = run.Find(0, {"\"kind\":\"analytics\"", event + "_start\""});
  int lose = run.Find(start, {"\"kind\":\"result\"", "\"outcome\":\"lose\""});
  ASSERT_GE(start, 0);
  ASSERT_GE(lose, 0);
  auto at = [&](int i) { return std::stod(run.trace[static_cast<std::size_t>(i)].substr(5)); };
  EXPECT_NEAR(at(lose) - at(start), seconds, 0.1) << "the loss comes when the time runs out";
  EXPECT_EQ(run.Count("\"kind\":\"result\""), 1);
  EXPECT_EQ(run.Count("\"outcome\":\"lose\""), 1);
  EXPECT_EQ(run.Count(event + "_failed\""), 1);
  EXPECT_EQ(run.Count("\"kind\":\"panel\""), 1);
  EXPECT_EQ(run.Count("\"name\":\"lose\""), 1);
}

}  // namespace mhtest
