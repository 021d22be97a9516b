// The moving number code in the headless app: one level end to end with the bot, ten levels in
// a row, and a loss on the countdown that keeps the stored level.
#include <gtest/gtest.h>

#include "support/GameSimRun.h"

namespace {

TEST(NumberCodeSim, CardLoadingBotWinPanelNextAndLevelTwoStarts) {
  mhtest::ExpectBotWinsLevelOneAndNextStartsLevelTwo("Decrypt", 40);
}

TEST(NumberCodeSim, TheBotWinsLevelsOneToTen) { mhtest::ExpectBotWinsLevelsOneToTen("Decrypt", 11, 300); }

TEST(NumberCodeSim, TheCountdownRunsOutAndTheStoredLevelStays) {
  mhtest::ExpectCountdownLossKeepsTheLevel("Decrypt", 60);
}

}  // namespace
