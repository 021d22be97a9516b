// Balloon darts in the headless game: the bot solves every authored level in turn, from the
// hub card through each win panel's Next, and the trace is the same on a second run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/ClosedServer.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

std::string RunSim(const mhtest::TempDir& dir, const std::string& name) {
  std::string trace = dir.File(name + ".jsonl");
  std::string cmd = std::string(MINIHUB_SIM_PATH) +
                    " --quiet --seed 1 --play BalloonPuzzle --bot --auto-continue --max-seconds 95 "
                    "--config-server " +
                    mhtest::ClosedServerBase() + " --data-dir " + dir.File(name) + " --trace " + trace +
                    " > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(trace);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BalloonDartsSim, TheBotSolvesLevelsOneToEightInTurn) {
  mhtest::TempDir dir;
  std::string first = RunSim(dir, "one");
  std::vector<int> won;
  int lost = 0;
  std::istringstream lines(first);
  for (std::string line; std::getline(lines, line);) {
    json r = json::parse(line);
    if (r.value("kind", "") != "result") continue;
    if (r["outcome"] == "win")
      won.push_back(r["level"].get<int>());
    else
      ++lost;
  }
  EXPECT_EQ(lost, 0);
  ASSERT_GE(won.size(), 8u);
  won.resize(8);
  EXPECT_EQ(won, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(first, RunSim(dir, "two")) << "same seed, same trace";
}

}  // namespace
