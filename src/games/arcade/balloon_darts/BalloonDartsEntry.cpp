/*
 * Builds the hub's entry for balloon darts: the settings go in as a callback that fills the driver
 * passed to it, and the bot and the human model as factories that make a fresh player on each
 * call.
 */
#include "games/arcade/balloon_darts/BalloonDartsEntry.h"

#include <memory>

#include "games/arcade/balloon_darts/BalloonDartsBot.h"
#include "games/arcade/balloon_darts/BalloonDartsHuman.h"
#include "games/arcade/balloon_darts/BalloonDartsLevels.h"
#include "games/common/KeyPlay.h"

namespace mh {

GameEntry BalloonDartsEntry() {
  GameEntry entry;
  entry.type = GameType::BalloonPuzzle;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = balloon_darts::LevelTemplates();
    driver.winSprites = balloon_darts::WinPictures();
    driver.haveHighScore = false;
    // Time to read the board and find the order; six darts fly in about seven seconds.
    driver.haveGameTimer = true;
    driver.gameTime = 40;
    driver.description = "Fire the darts so each hits only its own number";
    key_play::Choice(driver);
  };
  entry.bot = [] { return std::make_unique<BalloonDartsBot>(); };
  entry.human = [] { return BalloonDartsHuman(); };
  // Counted from the same layouts that configure turns into levels, so a new layout raises both
  // together.
  entry.authoredLevels = static_cast<int>(balloon_darts::LevelTemplates().size());
  return entry;
}

}  // namespace mh
