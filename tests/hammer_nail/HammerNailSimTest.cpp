// Hammer and nail in the headless game through the hub: the bot wins level 1 and goes on
// into level 2, wins levels 1 to 10 against the countdown, and an idle player loses once.
#include "support/TapGameSim.h"

namespace {

TEST(HammerNailSim, CardLoadingBotWinPanelNextAndLevelTwo) {
  mhtest::ExpectBotWinsLevelsOneAndTwoFromTheCard("NailHammer", 40);
}

TEST(HammerNailSim, TheBotWinsLevelsOneToTen) { mhtest::ExpectBotWinsLevelsOneToTen("NailHammer", 5, 150, "--fps 60"); }

TEST(HammerNailSim, AnIdlePlayerLosesOnceWhenTheTimeRunsOut) { mhtest::ExpectIdleLosesOnce("NailHammer", 30, 12); }

}  // namespace
