// The line-wrap game in the headless app: one level end to end with the bot, ten levels in
// a row, and a loss on the countdown that keeps the stored level.
#include <gtest/gtest.h>

#include "support/GameSimRun.h"

namespace {

TEST(LineWrapSim, CardLoadingBotWinPanelNextAndLevelTwoStarts) {
  mhtest::ExpectBotWinsLevelOneAndNextStartsLevelTwo("LengthChallenge", 30);
}

TEST(LineWrapSim, TheBotWinsLevelsOneToTen) { mhtest::ExpectBotWinsLevelsOneToTen("LengthChallenge", 11, 200); }

TEST(LineWrapSim, TheCountdownRunsOutAndTheStoredLevelStays) {
  mhtest::ExpectCountdownLossKeepsTheLevel("LengthChallenge", 60);
}

}  // namespace
