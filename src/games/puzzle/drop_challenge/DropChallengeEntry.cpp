#include "games/puzzle/drop_challenge/DropChallengeEntry.h"

#include <memory>

#include "games/common/KeyPlay.h"
#include "games/puzzle/drop_challenge/DropChallengeBot.h"
#include "games/puzzle/drop_challenge/DropChallengeHuman.h"
#include "games/puzzle/drop_challenge/DropChallengeLevels.h"

namespace mh {

GameEntry DropChallengeEntry() {
  GameEntry entry;
  entry.type = GameType::MatchChallenge;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = drop_challenge::DropChallengeLevels();
    driver.winSprites = {"emoji:📦", "emoji:🎯", "emoji:🏗️", "emoji:🧱",
                         "emoji:🎯", "emoji:📦", "emoji:🏗️", "emoji:🏆"};
    driver.haveHighScore = false;
    // A crate that falls past every target leaves the level open: the countdown ends it.
    // Five crates take a careful player about twenty seconds.
    driver.haveGameTimer = true;
    driver.gameTime = 40;
    driver.description = "Tap to drop each crate on its number";
    key_play::OneButton(driver);
  };
  entry.bot = [] { return std::make_unique<DropChallengeBot>(); };
  entry.human = [] { return DropChallengeHuman(); };
  entry.authoredLevels = static_cast<int>(drop_challenge::DropChallengeLevels().size());
  return entry;
}

}  // namespace mh
