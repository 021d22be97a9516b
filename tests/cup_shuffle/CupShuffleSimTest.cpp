// The shell game in the headless app, played by its bot: one level end to end, and ten
// levels in a row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/ClosedServer.h"
#include "support/TempDir.h"

namespace {

// exitCode stays -1 for a run that did not end by a normal exit, which no test here accepts.
struct SimRun {
  int exitCode = -1;
  std::vector<std::string> trace;
};

// Runs the app in a shell and waits for it. The whole trace is read into memory before returning,
// because it lies in the temporary directory that goes away with dir.
SimRun RunSim(const std::string& args) {
  mhtest::TempDir dir;
  std::string trace = (dir.path() / "trace.jsonl").string();
  // The limit of 60 is in real seconds, whereas --max-seconds goes up to 300 below, so the app has
  // to run faster than real time. A run killed by the limit gives a non-zero code and fails the
  // test's first assertion.
  std::string cmd = std::string("timeout -s KILL 60 ") + MINIHUB_SIM_PATH + " --data-dir " +
                    (dir.path() / "data").string() + " --config-server " + mhtest::ClosedServerBase() +
                    " --quiet --play SwapCup --bot --auto-continue --trace " + trace + " " + args + " >/dev/null 2>&1";
  SimRun run;
  int rc = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code itself, so it has to be unpacked first.
  run.exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) run.trace.push_back(line);
  return run;
}

// The index of the first trace line at or after `from` that holds every text, or -1.
int Find(const std::vector<std::string>& trace, int from, std::initializer_list<std::string> texts) {
  // A failed search hands its -1 on as the next start; clamping it to 0 lets the later searches
  // run, and the test's own check reports the failure.
  for (int i = std::max(from, 0); i < static_cast<int>(trace.size()); ++i) {
    bool all = true;
    for (const std::string& t : texts) all = all && trace[static_cast<std::size_t>(i)].find(t) != std::string::npos;
    if (all) return i;
  }
  return -1;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int Count(const std::vector<std::string>& trace, const std::string& text) {
  int n = 0;
  for (const std::string& l : trace) n += l.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// The integer value of a pref line.
int ValueOf(const std::string& line) {
  // The 8 is the length of "value": with its quotes and colon. atoi stops at the first character
  // that is no digit, so "value":2} gives 2.
  auto at = line.find("\"value\":");
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 8);
}

// Each search starts at the line an earlier one found, which makes the chain a check of order.
// Steps whose order is free, such as gems and stars, start from the same line.
TEST(CupShuffleSim, CardLoadingBotWinPanelNextAndLevelTwoStarts) {
  SimRun run = RunSim("--seed 3 --until never --max-seconds 40");
  ASSERT_EQ(run.exitCode, 0);
  const auto& t = run.trace;
  int hub = Find(t, 0, {"\"kind\":\"scene\"", "\"name\":\"MainMenu\""});
  int mrec = Find(t, hub, {"\"call\":\"ShowMREC\"", "\"placement\":0"});
  int interstitial = Find(t, mrec, {"\"call\":\"ShowInterstitial\"", "\"placement\":1"});
  int start = Find(t, interstitial, {"\"kind\":\"analytics\"", "\"name\":\"game_swapcup_start\""});
  int win = Find(t, start, {"\"kind\":\"result\"", "\"game\":\"SwapCup\"", "\"outcome\":\"win\"", "\"level\":1"});
  // Searched from the start of the level, not from the win, so the message may come before or
  // after the result line.
  int said = Find(t, start, {"\"text\":\"You Win! Correct guess.\""});
  int complete = Find(t, win, {"\"kind\":\"analytics\"", "\"name\":\"game_swapcup_complete\""});
  int stored = Find(t, win, {"\"kind\":\"pref\"", "\"key\":\"SwapCup\"", "\"value\":2"});
  int panel = Find(t, complete, {"\"kind\":\"panel\"", "\"name\":\"win\""});
  int gems = Find(t, panel, {"\"kind\":\"pref\"", "\"key\":\"playerGems\""});
  int stars = Find(t, panel, {"\"kind\":\"pref\"", "\"key\":\"playerStars\""});
  int again = Find(t, panel, {"\"kind\":\"analytics\"", "\"name\":\"game_swapcup_start\""});
  for (int i : {hub, mrec, interstitial, start, win, said, complete, stored, panel, gems, stars, again})
    ASSERT_GE(i, 0);
  EXPECT_GE(again, std::max(gems, stars)) << "level 2 starts after the reward is paid";
  EXPECT_GE(ValueOf(t[static_cast<std::size_t>(gems)]), 1);
  EXPECT_LE(ValueOf(t[static_cast<std::size_t>(gems)]), 3);
  EXPECT_GE(ValueOf(t[static_cast<std::size_t>(stars)]), 1);
  EXPECT_LE(ValueOf(t[static_cast<std::size_t>(stars)]), 3);
  EXPECT_EQ(Count(t, "\"key\":\"playerGems\""), 1) << "one win pays once";
  EXPECT_EQ(Count(t, "\"outcome\":\"lose\""), 0);
  // Counted over the whole trace, so the 40 seconds must run out before level two is decided; a
  // longer run would add a second result.
  EXPECT_EQ(Count(t, "\"kind\":\"result\""), 1) << "one outcome for the level";
}

TEST(CupShuffleSim, TheBotWinsLevelsOneToTen) {
  SimRun run = RunSim("--seed 9 --fps 30 --until never --max-seconds 300");
  ASSERT_EQ(run.exitCode, 0);
  int at = 0;
  for (int level = 1; level <= 10; ++level) {
    // The closing brace keeps level 1 from matching level 10, and needs level to be the last field
    // of its line. Starting at the previous win makes the levels come in order.
    at =
        Find(run.trace, at, {"\"kind\":\"result\"", "\"outcome\":\"win\"", "\"level\":" + std::to_string(level) + "}"});
    ASSERT_GE(at, 0) << "level " << level << " not won";
  }
  // Winning level ten stores the next level to play, 11.
  EXPECT_GE(Find(run.trace, at, {"\"key\":\"SwapCup\"", "\"value\":11"}), 0);
  EXPECT_EQ(Count(run.trace, "\"outcome\":\"lose\""), 0);
}

}  // namespace
