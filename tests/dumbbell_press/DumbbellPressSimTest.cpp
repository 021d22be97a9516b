// The dumbbell press in the headless game through the hub: the bot wins level 1 and goes on
// into level 2, wins levels 1 to 10 against the countdown, and an idle player loses once.
#include "support/TapGameSim.h"

namespace {

using mhtest::RunTapGame;

TEST(DumbbellPressSim, CardLoadingBotWinPanelNextAndLevelTwo) {
  mhtest::ExpectCardBotWinNextLevelTwo(
      RunTapGame("DumbbellPres", "--seed 3 --bot --auto-continue --until never --max-seconds 40"), "DumbbellPres",
      "dumbbellpres");
}

TEST(DumbbellPressSim, TheBotWinsLevelsOneToTen) {
  mhtest::ExpectLevelsOneToTenWon(
      RunTapGame("DumbbellPres", "--seed 5 --fps 60 --bot --auto-continue --until never --max-seconds 150"));
}

TEST(DumbbellPressSim, AnIdlePlayerLosesOnceWhenTheTimeRunsOut) {
  mhtest::ExpectIdleLosesOnce(RunTapGame("DumbbellPres", "--seed 4 --until never --max-seconds 40"), "dumbbellpres",
                              20);
}

}  // namespace
