// Hammer and nail in the headless game through the hub: the bot wins level 1 and goes on
// into level 2, wins levels 1 to 10 against the countdown, and an idle player loses once.
#include "support/TapGameSim.h"

namespace {

using mhtest::RunTapGame;

TEST(HammerNailSim, CardLoadingBotWinPanelNextAndLevelTwo) {
  mhtest::ExpectCardBotWinNextLevelTwo(
      RunTapGame("NailHammer", "--seed 3 --bot --auto-continue --until never --max-seconds 40"), "NailHammer",
      "nailhammer");
}

TEST(HammerNailSim, TheBotWinsLevelsOneToTen) {
  mhtest::ExpectLevelsOneToTenWon(
      RunTapGame("NailHammer", "--seed 5 --fps 60 --bot --auto-continue --until never --max-seconds 150"));
}

TEST(HammerNailSim, AnIdlePlayerLosesOnceWhenTheTimeRunsOut) {
  mhtest::ExpectIdleLosesOnce(RunTapGame("NailHammer", "--seed 4 --until never --max-seconds 30"), "nailhammer", 12);
}

}  // namespace
