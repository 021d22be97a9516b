// The dumbbell press in the headless game through the hub: the bot wins level 1 and goes on
// into level 2, wins levels 1 to 10 against the countdown, and an idle player loses once.
#include "support/TapGameSim.h"

namespace {

TEST(DumbbellPressSim, CardLoadingBotWinPanelNextAndLevelTwo) {
  mhtest::ExpectBotWinsLevelsOneAndTwoFromTheCard("DumbbellPres", 40);
}

TEST(DumbbellPressSim, TheBotWinsLevelsOneToTen) {
  mhtest::ExpectBotWinsLevelsOneToTen("DumbbellPres", 5, 150, "--fps 60");
}

TEST(DumbbellPressSim, AnIdlePlayerLosesOnceWhenTheTimeRunsOut) { mhtest::ExpectIdleLosesOnce("DumbbellPres", 40, 20); }

}  // namespace
