// Fruit catching in the headless game: the bot's best score is stored, and a second run in
// the same data folder starts from it and raises it, past 50, until the bot gives up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/puzzle/fruit_catching/FruitCatchingBot.h"
#include "support/GameSimRun.h"

namespace mhtest {
namespace {

// The stored high scores written during a run, in order.
std::vector<int> HighScores(const GameSimRun& run) {
  std::vector<int> out;
  for (int i = run.Find(0, {"\"kind\":\"pref\"", "\"key\":\"Catching\""}); i >= 0;
       i = run.Find(i + 1, {"\"kind\":\"pref\"", "\"key\":\"Catching\""}))
    out.push_back(run.ValueAt(i));
  return out;
}

TEST(FruitCatchingSim, TheStoredHighScoreRisesAcrossTwoRuns) {
  TempDir data;
  GameSimRun first = RunGameSim("Catching", "--seed 1 --bot --auto-continue --until never --max-seconds 120", &data);
  ASSERT_EQ(first.exitCode, 0);
  std::vector<int> firstScores = HighScores(first);
  ASSERT_FALSE(firstScores.empty());
  int best = firstScores.back();
  EXPECT_GT(best, 3);
  EXPECT_GE(first.Find(0, {"\"kind\":\"analytics\"", "game_catching_start"}), 0);

  GameSimRun second = RunGameSim("Catching", "--seed 2 --bot --auto-continue --until never --max-seconds 480", &data);
  ASSERT_EQ(second.exitCode, 0);
  std::vector<int> secondScores = HighScores(second);
  ASSERT_FALSE(secondScores.empty());
  // The stored best is only written again once this run has matched it.
  EXPECT_EQ(secondScores.front(), best);
  EXPECT_GE(secondScores.back(), 50) << "the bot reaches fifty";
  EXPECT_EQ(second.Count("\"outcome\":\"lose\""), 0);
}

// A quick, precise player slides the basket at once; it must not slide it onto a rock that is
// falling past the basket's side below the rim (seeds where the model once did, within 90 s).
TEST(FruitCatchingSim, ASkilledHumanSlidesClearOfRocksBesideTheBasket) {
  for (int seed : {5, 8}) {
    GameSimRun run = RunGameSim(
        "Catching", "--seed " + std::to_string(seed) + " --bot human --human-skill 1 --until panel --max-seconds 90");
    EXPECT_EQ(run.Count("\"outcome\":\"lose\""), 0) << "seed " << seed;
    std::vector<int> scores = HighScores(run);
    EXPECT_GE(scores.empty() ? 0 : scores.back(), 5) << "seed " << seed;
  }
}

}  // namespace
}  // namespace mhtest
