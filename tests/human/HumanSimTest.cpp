// The human player model in the simulator: --bot human plays by sight, --level starts a level,
// and players who do not look win no level past the first.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/GameSimRun.h"

namespace mhtest {
namespace {

int Results(const GameSimRun& run, const std::string& outcome, int level) {
  return run.Count("\"outcome\":\"" + outcome + "\"") > 0
             ? run.Find(0, {"\"kind\":\"result\"", "\"outcome\":\"" + outcome + "\"",
                            "\"level\":" + std::to_string(level) + "}"}) >= 0
             : 0;
}

TEST(HumanSim, PlaysByWhatItSeesFromTheLevelAsked) {
  GameSimRun first = RunGameSim("PictureMatch", "--seed 1 --bot human --until panel --max-seconds 120");
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_EQ(Results(first, "win", 1), 1) << "a first-time player solves the first board";
  GameSimRun third = RunGameSim("FindColor", "--seed 2 --bot human --level 3 --until panel --max-seconds 120");
  ASSERT_EQ(third.exitCode, 0);
  EXPECT_GE(third.Find(0, {"\"kind\":\"result\"", "\"level\":3}"}), 0) << "the level played is the one asked";
}

TEST(HumanSim, BadPlayerOptionsAreRefused) {
  for (const char* args : {"--bot robot", "--human-skill 2 --bot human", "--level 0"}) {
    GameSimRun run = RunGameSim("SwapCup", args);
    EXPECT_NE(run.exitCode, 0) << args;
    EXPECT_TRUE(run.trace.empty()) << args;
  }
  TempDir dir;
  const std::string cmd = std::string(MINIHUB_SIM_PATH) + " --level 2 --bot human >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 2) << "--level needs --play";
}

// A player who taps the screen's centre steadily, or the largest thing drawn, without looking
// at what the level asks. Games whose only skill is the speed or rhythm of tapping are left out,
// as their rules make them: dumbbell press is won by tapping fast enough, hammer and nail by
// hammering fast enough (every swing drives the nail, and a tap during a swing is ignored),
// knife slicer by a rhythm fast enough (every chop on the food away from earlier cuts cuts a
// piece, and the knife's glide spaces a steady rhythm's chops by itself), and knife hit's early
// levels are won now and then by luck.
// In chicken jump a tap hops on the spot: only a press held through the flight carries the
// chicken over (and a restart, which the largest-thing tapper hits, starts the track over).
struct BlindCase {
  const char* game;
  int lastLevel;
};
void PrintTo(const BlindCase& c, std::ostream* os) { *os << c.game; }

class BlindPlayers : public ::testing::TestWithParam<BlindCase> {};

TEST_P(BlindPlayers, WinNoLevelAfterTheFirst) {
  const BlindCase c = GetParam();
  for (const char* bot : {"blind-centre", "blind-largest"})
    for (int level : {2, c.lastLevel}) {
      GameSimRun run = RunGameSim(c.game, std::string("--seed 1 --bot ") + bot + " --level " + std::to_string(level) +
                                              " --until panel --max-seconds 150");
      EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << bot << " level " << level;  // 3: no result at all
      EXPECT_EQ(run.Count("\"outcome\":\"win\""), 0) << bot << " won level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, BlindPlayers,
                         ::testing::Values(BlindCase{"SwapCup", 3}, BlindCase{"PictureMatch", 4},
                                           BlindCase{"FindColor", 10}, BlindCase{"MatchChallenge", 8},
                                           BlindCase{"Decrypt", 10}, BlindCase{"LengthChallenge", 6},
                                           BlindCase{"BalloonPuzzle", 8}, BlindCase{"FillBalls", 8},
                                           BlindCase{"OneLine", 10}, BlindCase{"ChickenJump", 5}),
                         [](const auto& info) { return std::string(info.param.game); });

}  // namespace
}  // namespace mhtest
