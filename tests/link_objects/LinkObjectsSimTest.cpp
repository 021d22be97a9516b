// The link puzzle in the headless app: one level end to end with the bot, ten levels in
// a row, and a loss on the countdown that keeps the stored level.
#include <gtest/gtest.h>

#include "support/GameSimRun.h"

namespace {

TEST(LinkObjectsSim, CardLoadingBotWinPanelNextAndLevelTwoStarts) {
  mhtest::ExpectBotWinsLevelOneAndNextStartsLevelTwo("OneLine", 30);
}

TEST(LinkObjectsSim, TheBotWinsLevelsOneToTen) { mhtest::ExpectBotWinsLevelsOneToTen("OneLine", 11, 200); }

TEST(LinkObjectsSim, TheCountdownRunsOutAndTheStoredLevelStays) {
  mhtest::ExpectCountdownLossKeepsTheLevel("OneLine", 60);
}

}  // namespace
