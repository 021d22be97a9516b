// The knife slicer in the headless game through the hub: the bot wins level 1 and goes on
// into level 2, wins levels 1 to 10 against the countdown, and an idle player loses once.
#include "support/TapGameSim.h"

namespace {

using mhtest::RunTapGame;

TEST(KnifeSlicerSim, CardLoadingBotWinPanelNextAndLevelTwo) {
  mhtest::ExpectCardBotWinNextLevelTwo(
      RunTapGame("CutsInPieces", "--seed 3 --bot --auto-continue --until never --max-seconds 40"), "CutsInPieces",
      "cutsinpieces");
}

TEST(KnifeSlicerSim, TheBotWinsLevelsOneToTen) {
  mhtest::ExpectLevelsOneToTenWon(
      RunTapGame("CutsInPieces", "--seed 5 --fps 60 --bot --auto-continue --until never --max-seconds 150"));
}

TEST(KnifeSlicerSim, AnIdlePlayerLosesOnceWhenTheTimeRunsOut) {
  mhtest::ExpectIdleLosesOnce(RunTapGame("CutsInPieces", "--seed 4 --until never --max-seconds 30"), "cutsinpieces",
                              15);
}

}  // namespace
