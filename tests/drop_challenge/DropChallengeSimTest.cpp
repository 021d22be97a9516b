// The drop challenge in the headless game: from the hub card through loading, the bot's
// play, the win panel and Next into level 2, and on through all eight levels.
#include <gtest/gtest.h>

#include "support/GameSimRun.h"

namespace mhtest {
namespace {

TEST(DropChallengeSim, CardLoadingBotWinNextStartsLevelTwo) { ExpectCardToLevelTwo("MatchChallenge", 30); }

TEST(DropChallengeSim, TheBotWinsLevelsOneToEight) { ExpectBotWinsLevels("MatchChallenge", 150, 8); }

}  // namespace
}  // namespace mhtest
