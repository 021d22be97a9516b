// The knife slicer in the headless game through the hub: the bot wins level 1 and goes on
// into level 2, wins levels 1 to 10 against the countdown, and an idle player (whose knife
// waits for a first cut) loses once, when the time runs out.
#include "support/TapGameSim.h"

namespace {

TEST(KnifeSlicerSim, CardLoadingBotWinPanelNextAndLevelTwo) {
  mhtest::ExpectBotWinsLevelsOneAndTwoFromTheCard("CutsInPieces", 40);
}

TEST(KnifeSlicerSim, TheBotWinsLevelsOneToTen) {
  mhtest::ExpectBotWinsLevelsOneToTen("CutsInPieces", 5, 150, "--fps 60");
}

TEST(KnifeSlicerSim, AnIdlePlayerLosesOnceWhenTheTimeRunsOut) { mhtest::ExpectIdleLosesOnce("CutsInPieces", 30, 15); }

}  // namespace
