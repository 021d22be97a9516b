// The odd-colour game in the headless app: one level end to end with the bot, ten levels in
// a row, and a loss on the countdown that keeps the stored level.
#include <gtest/gtest.h>

#include "support/GameSimRun.h"

namespace {

TEST(OddColourSim, CardLoadingBotWinPanelNextAndLevelTwoStarts) {
  mhtest::ExpectBotWinsLevelOneAndNextStartsLevelTwo("FindColor", 30);
}

TEST(OddColourSim, TheBotWinsLevelsOneToTen) { mhtest::ExpectBotWinsLevelsOneToTen("FindColor", 11, 200); }

TEST(OddColourSim, TheCountdownRunsOutAndTheStoredLevelStays) {
  mhtest::ExpectCountdownLossKeepsTheLevel("FindColor", 60);
}

}  // namespace
