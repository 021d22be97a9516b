// The ball run in the headless game: the bot wins the five touch courses from the hub card
// through each win panel's Next, and the voice course by sound through the generated
// microphone; without a microphone it plays the voice course by holding.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameSimRun.h"

namespace {

using nlohmann::json;

std::vector<json> RunSim(const std::string& args) {
  mhtest::GameSimRun run = mhtest::RunGameSim("BallRun", "--seed 1 --bot --auto-continue " + args);
  EXPECT_EQ(run.exitCode, 0);
  return run.Records();
}

// "win 3", "lose 6", "ballLevels=1" and "No microphone found." in order.
std::vector<std::string> Story(const std::vector<json>& records) {
  std::vector<std::string> out;
  for (const json& r : records) {
    std::string kind = r.value("kind", "");
    if (kind == "result") out.push_back(r["outcome"].get<std::string>() + " " + std::to_string(r["level"].get<int>()));
    if (kind == "pref" && r["key"] == "ballLevels") out.push_back("ballLevels=" + r["value"].dump());
    if (kind == "log" && r["text"] == "No microphone found.") out.push_back(r["text"].get<std::string>());
  }
  return out;
}

TEST(BallRunSim, TheBotWinsTheTouchCoursesAndTheVoiceCourseBySound) {
  std::vector<std::string> story = Story(RunSim("--voice --max-seconds 160"));
  ASSERT_GE(story.size(), 7u);
  story.resize(7);
  EXPECT_EQ(story, (std::vector<std::string>{"win 1", "win 2", "win 3", "win 4", "win 5", "ballLevels=1", "win 6"}));
}

TEST(BallRunSim, WithoutAMicrophoneTheVoiceCourseIsWonByHolding) {
  std::vector<std::string> story = Story(RunSim("--max-seconds 190"));
  ASSERT_GE(story.size(), 8u);
  story.resize(8);
  EXPECT_EQ(story, (std::vector<std::string>{"win 1", "win 2", "win 3", "win 4", "win 5", "No microphone found.",
                                             "ballLevels=1", "win 6"}));
}

TEST(BallRunSim, TheHumanModelPicksABallAndHoversOverTheFirstWalls) {
  for (int level : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    mhtest::GameSimRun run = mhtest::RunGameSim(
        "BallRun", "--seed 1 --bot human --until panel --max-seconds 90 --level " + std::to_string(level));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(Story(run.Records()), (std::vector<std::string>{"win " + std::to_string(level)}));
  }
}

}  // namespace
