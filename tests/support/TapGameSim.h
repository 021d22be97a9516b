#pragma once
// Runs the headless game on one tapping game through the hub card and reads its trace:
// the scenario shared by the countdown games (bot wins level after level; an idle player
// loses once when the time runs out).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/ClosedServer.h"
#include "support/TempDir.h"

namespace mhtest {

struct TapGameRun {
  int exitCode = -1;
  std::vector<std::string> trace;

  // The index of the first line at or after `from` that holds every text, or -1.
  int Find(int from, std::initializer_list<std::string> texts) const {
    for (int i = std::max(from, 0); i < static_cast<int>(trace.size()); ++i) {
      bool all = true;
      for (const std::string& t : texts) all = all && trace[static_cast<std::size_t>(i)].find(t) != std::string::npos;
      if (all) return i;
    }
    return -1;
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& l : trace) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
};

// `game` is the game type's name; `args` add the seed, the bot, the goal and the time.
inline TapGameRun RunTapGame(const std::string& game, const std::string& args) {
  TempDir dir;
  std::string trace = dir.File("trace.jsonl");
  std::string cmd = std::string("timeout -s KILL 120 ") + MINIHUB_SIM_PATH + " --quiet --data-dir " + dir.File("data") +
                    " --config-server " + ClosedServerBase() + " --play " + game + " --trace " + trace + " " + args +
                    " >/dev/null 2>&1";
  TapGameRun run;
  int rc = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) run.trace.push_back(line);
  return run;
}

// Card, loading, the bot's win of level 1, its record and pay-out, the win panel, and Next
// into level 2.
inline void ExpectCardBotWinNextLevelTwo(const TapGameRun& run, const std::string& game, const std::string& event) {
  ASSERT_EQ(run.exitCode, 0);
  int hub = run.Find(0, {"\"kind\":\"scene\"", "\"name\":\"MainMenu\""});
  int mrec = run.Find(hub, {"\"call\":\"ShowMREC\"", "\"placement\":0"});
  int start = run.Find(mrec, {"\"kind\":\"analytics\"", "\"name\":\"game_" + event + "_start\""});
  int win = run.Find(start, {"\"kind\":\"result\"", "\"game\":\"" + game + "\"", "\"outcome\":\"win\"", "\"level\":1"});
  int complete = run.Find(win, {"\"kind\":\"analytics\"", "\"name\":\"game_" + event + "_complete\""});
  int stored = run.Find(win, {"\"kind\":\"pref\"", "\"key\":\"" + game + "\"", "\"value\":2"});
  int panel = run.Find(complete, {"\"kind\":\"panel\"", "\"name\":\"win\""});
  int gems = run.Find(panel, {"\"kind\":\"pref\"", "\"key\":\"playerGems\""});
  int again = run.Find(gems, {"\"kind\":\"analytics\"", "\"name\":\"game_" + event + "_start\""});
  int second = run.Find(again, {"\"kind\":\"result\"", "\"outcome\":\"win\"", "\"level\":2"});
  for (int i : {hub, mrec, start, win, complete, stored, panel, gems, again, second}) ASSERT_GE(i, 0);
  EXPECT_EQ(run.Count("\"outcome\":\"lose\""), 0);
}

// Levels 1 to 10 won in order, none lost.
inline void ExpectLevelsOneToTenWon(const TapGameRun& run) {
  ASSERT_EQ(run.exitCode, 0);
  int at = 0;
  for (int level = 1; level <= 10; ++level) {
    at = run.Find(at, {"\"kind\":\"result\"", "\"outcome\":\"win\"", "\"level\":" + std::to_string(level) + "}"});
    ASSERT_GE(at, 0) << "level " << level << " not won";
  }
  EXPECT_EQ(run.Count("\"outcome\":\"lose\""), 0);
}

// Nobody taps: the countdown of `seconds` runs out, one loss is reported and one lose panel
// opens.
inline void ExpectIdleLosesOnce(const TapGameRun& run, const std::string& event, double seconds) {
  ASSERT_EQ(run.exitCode, 0);
  int start = run.Find(0, {"\"kind\":\"analytics\"", "\"name\":\"game_" + event + "_start\""});
  int lose = run.Find(start, {"\"kind\":\"result\"", "\"outcome\":\"lose\""});
  ASSERT_GE(start, 0);
  ASSERT_GE(lose, 0);
  auto at = [&](int i) { return std::stod(run.trace[static_cast<std::size_t>(i)].substr(5)); };
  EXPECT_NEAR(at(lose) - at(start), seconds, 0.1) << "the loss comes when the time runs out";
  EXPECT_EQ(run.Count("\"kind\":\"result\""), 1);
  EXPECT_EQ(run.Count("\"outcome\":\"lose\""), 1);
  EXPECT_EQ(run.Count("\"name\":\"game_" + event + "_failed\""), 1);
  EXPECT_EQ(run.Count("\"kind\":\"panel\""), 1);
  EXPECT_EQ(run.Count("\"name\":\"lose\""), 1);
}

}  // namespace mhtest
