// The drop challenge in the headless game: from the hub card through loading, the bot's
// play, the win panel and Next into level 2, and on through all eight levels.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "support/GameSimRun.h"

namespace mhtest {
namespace {

const char* const kBotArgs = "--seed 1 --bot --auto-continue --until never --max-seconds ";

TEST(DropChallengeSim, CardLoadingBotWinNextStartsLevelTwo) {
  std::vector<std::string> steps = RunGameSim("MatchChallenge", std::string(kBotArgs) + "30").Story();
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
  GameSimRun run = RunGameSim("MatchChallenge", std::string(kBotArgs) + "150");
  EXPECT_EQ(run.Count("\"outcome\":\"lose\""), 0);
  std::vector<int> won = run.LevelsWon();
  ASSERT_GE(won.size(), 8u);
  won.resize(8);
  std::vector<int> levels(8);
  std::iota(levels.begin(), levels.end(), 1);
  EXPECT_EQ(won, levels);
}

}  // namespace
}  // namespace mhtest
