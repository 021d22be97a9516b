#pragma once
// Runs the headless game on one mini-game (offline, in a fresh data folder) and reads back
// its trace, with helpers that find trace records by what they hold.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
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
  // The integer "value" of a trace line, or -1.
  int ValueAt(int index) const {
    const std::string& line = trace.at(static_cast<std::size_t>(index));
    auto at = line.find("\"value\":");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 8);
  }
};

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

}  // namespace mhtest
