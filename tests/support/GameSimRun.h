#pragma once
// Runs the headless game on one mini-game (offline, in a fresh data folder) and reads back
// its trace, with helpers that find trace records by what they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "support/ClosedServer.h"
#include "support/TempDir.h"

namespace mhtest {

struct GameSimRun {
  int exitCode = -1;
  std::vector<std::string> trace;

  // The index of the first trace line at or after `from` that holds every text, or -1.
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
  // The records that tell a play, as short words in order: analytics events, results
  // ("win 1"), panels ("panel win"), preference writes ("KniefHit=2") and the MREC advert.
  std::vector<std::string> Story() const {
    std::vector<std::string> out;
    for (const std::string& line : trace) {
      auto r = nlohmann::json::parse(line, nullptr, false);
      if (r.is_discarded()) continue;
      const std::string kind = r.value("kind", "");
      std::string s;
      if (kind == "analytics") s = r["name"].get<std::string>();
      if (kind == "result") s = r["outcome"].get<std::string>() + " " + std::to_string(r["level"].get<int>());
      if (kind == "panel") s = "panel " + r["name"].get<std::string>();
      if (kind == "pref") s = r["key"].get<std::string>() + "=" + r["value"].dump();
      if (kind == "ad" && r.value("call", "").find("MREC") != std::string::npos) s = r["call"].get<std::string>();
      if (!s.empty()) out.push_back(s);
    }
    return out;
  }
  // The levels won, in order.
  std::vector<int> LevelsWon() const {
    std::vector<int> out;
    for (const std::string& line : trace)
      if (line.find("\"kind\":\"result\"") != std::string::npos &&
          line.find("\"outcome\":\"win\"") != std::string::npos)
        out.push_back(nlohmann::json::parse(line)["level"].get<int>());
    return out;
  }
  // The whole trace, a parsed record a line.
  std::vector<nlohmann::json> Records() const {
    std::vector<nlohmann::json> out;
    for (const std::string& line : trace) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // The integer "value" of a trace line, or -1.
  int ValueAt(int index) const {
    const std::string& line = trace.at(static_cast<std::size_t>(index));
    auto at = line.find("\"value\":");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 8);
  }
};

// A game's analytics events are "game_" + its type's name in lower case + "_start" etc.
inline std::string EventStem(const std::string& game) {
  std::string stem = game;
  for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return stem;
}

// `game` is the game type's name (the --play value); `args` adds options such as --bot,
// --seed, --until and --max-seconds. The data folder is a fresh one, or that of `keep`, so
// that a second run there starts from what the first one stored.
inline GameSimRun RunGameSim(const std::string& game, const std::string& args, const TempDir* keep = nullptr) {
  TempDir fresh;
  const TempDir& dir = keep ? *keep : fresh;
  std::string trace = dir.File("trace.jsonl");
  std::string cmd = std::string("timeout -s KILL 120 ") + MINIHUB_SIM_PATH + " --data-dir " + dir.File("data") +
                    " --config-server " + ClosedServerBase() + " --quiet --play " + game + " --trace " + trace + " " +
                    args + " >/dev/null 2>&1";
  GameSimRun run;
  int rc = std::system(cmd.c_str());
  run.exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) run.trace.push_back(line);
  return run;
}

// The play through the hub: card, loading, the bot's win of level 1, the stored level, the
// win panel and its pay-out, then Next starts level 2. `game` is the game type's name.
inline void ExpectLevelOneWonAndNextStartsLevelTwo(const GameSimRun& run, const std::string& game) {
  ASSERT_EQ(run.exitCode, 0);
  const std::string event = "\"name\":\"game_" + EventStem(game);
  int hub = run.Find(0, {"\"kind\":\"scene\"", "\"name\":\"MainMenu\""});
  int mrec = run.Find(hub, {"\"call\":\"ShowMREC\"", "\"placement\":0"});
  int start = run.Find(mrec, {"\"kind\":\"analytics\"", event + "_start\""});
  int win =
      run.Find(start, {"\"kind\":\"result\"", "\"game\":\"" + game + "\"", "\"outcome\":\"win\"", "\"level\":1}"});
  int complete = run.Find(win, {"\"kind\":\"analytics\"", event + "_complete\""});
  int stored = run.Find(win, {"\"kind\":\"pref\"", "\"key\":\"" + game + "\"", "\"value\":2"});
  int panel = run.Find(complete, {"\"kind\":\"panel\"", "\"name\":\"win\""});
  int gems = run.Find(panel, {"\"kind\":\"pref\"", "\"key\":\"playerGems\""});
  int again = run.Find(gems, {"\"kind\":\"analytics\"", event + "_start\""});
  for (int i : {hub, mrec, start, win, complete, stored, panel, gems, again}) ASSERT_GE(i, 0);
  EXPECT_GE(run.ValueAt(gems), 1);
  EXPECT_LE(run.ValueAt(gems), 3);
  EXPECT_EQ(run.Count("\"outcome\":\"lose\""), 0);
}

// The bot's play from the game's card (seed 3), and the check above on it.
inline GameSimRun RunBotFromTheCard(const std::string& game, double maxSeconds) {
  return RunGameSim(game, "--bot --auto-continue --seed 3 --until never --max-seconds " + std::to_string(maxSeconds));
}
inline void ExpectBotWinsLevelOneAndNextStartsLevelTwo(const std::string& game, double maxSeconds) {
  ExpectLevelOneWonAndNextStartsLevelTwo(RunBotFromTheCard(game, maxSeconds), game);
}

// The bot wins levels 1 to 10 in a row, without a loss.
inline void ExpectBotWinsLevelsOneToTen(const std::string& game, int seed, double maxSeconds,
                                        const std::string& more = "") {
  GameSimRun run = RunGameSim(game, "--bot --auto-continue --seed " + std::to_string(seed) +
                                        " --until never --max-seconds " + std::to_string(maxSeconds) + " " + more);
  ASSERT_EQ(run.exitCode, 0);
  int at = 0;
  for (int level = 1; level <= 10; ++level) {
    at = run.Find(at, {"\"kind\":\"result\"", "\"outcome\":\"win\"", "\"level\":" + std::to_string(level) + "}"});
    ASSERT_GE(at, 0) << "level " << level << " not won";
  }
  EXPECT_EQ(run.Count("\"outcome\":\"lose\""), 0);
}

// Without a player the countdown runs out: a loss of level 1, its event and the lose panel,
// and no stored level.
inline void ExpectCountdownLossKeepsTheLevel(const std::string& game, double maxSeconds) {
  const std::string stem = EventStem(game);
  GameSimRun run = RunGameSim(game, "--seed 5 --until panel --max-seconds " + std::to_string(maxSeconds));
  ASSERT_EQ(run.exitCode, 0);
  int lose = run.Find(0, {"\"kind\":\"result\"", "\"game\":\"" + game + "\"", "\"outcome\":\"lose\"", "\"level\":1}"});
  int failed = run.Find(lose, {"\"kind\":\"analytics\"", "\"name\":\"game_" + stem + "_failed\""});
  int panel = run.Find(failed, {"\"kind\":\"panel\"", "\"name\":\"lose\""});
  for (int i : {lose, failed, panel}) ASSERT_GE(i, 0);
  EXPECT_EQ(run.Count("\"key\":\"" + game + "\""), 0) << "a loss stores no level";
}

// The bot plays a levelled game from its card: loading, the win of level 1 with its pay-out
// (one to three gems and stars), Next, and the loading into level 2.
inline void ExpectCardToLevelTwo(const std::string& game, double seconds) {
  const std::string events = "game_" + EventStem(game);
  GameSimRun run =
      RunGameSim(game, "--seed 1 --bot --auto-continue --until never --max-seconds " + std::to_string(seconds));
  std::vector<std::string> steps = run.Story();
  ASSERT_GE(steps.size(), 12u);
  steps.resize(12);
  for (auto [index, key] : {std::pair{7, "playerGems="}, std::pair{8, "playerStars="}}) {
    std::string& s = steps[static_cast<std::size_t>(index)];
    ASSERT_EQ(s.rfind(key, 0), 0u) << s;
    int paid = std::stoi(s.substr(std::string(key).size()));
    EXPECT_TRUE(paid >= 1 && paid <= 3) << s;
    s = key;
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"ShowMREC", "HideMREC", events + "_start", "win 1", events + "_complete",
                                             game + "=2", "panel win", "playerGems=", "playerStars=", "ShowMREC",
                                             "HideMREC", events + "_start"}));
}

// The bot wins levels 1 to `levels` in a row, with no loss.
inline void ExpectBotWinsLevels(const std::string& game, double seconds, int levels) {
  GameSimRun run =
      RunGameSim(game, "--seed 1 --bot --auto-continue --until never --max-seconds " + std::to_string(seconds));
  EXPECT_EQ(run.Count("\"outcome\":\"lose\""), 0);
  std::vector<int> won = run.LevelsWon();
  ASSERT_GE(won.size(), static_cast<std::size_t>(levels));
  won.resize(static_cast<std::size_t>(levels));
  for (int i = 0; i < levels; ++i) EXPECT_EQ(won[static_cast<std::size_t>(i)], i + 1);
}

}  // namespace mhtest
