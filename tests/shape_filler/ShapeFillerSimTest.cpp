// The shape filler in the headless game: from the hub card through loading, the bot's
// play, the win panel and Next into level 2, and on through all eight levels.
#include <gtest/gtest.h>

#include "support/GameSimRun.h"

namespace mhtest {
namespace {

TEST(ShapeFillerSim, CardLoadingBotWinNextStartsLevelTwo) { ExpectCardToLevelTwo("FillBalls", 20); }

TEST(ShapeFillerSim, TheBotWinsLevelsOneToEight) { ExpectBotWinsLevels("FillBalls", 125, 8); }

}  // namespace
}  // namespace mhtest
