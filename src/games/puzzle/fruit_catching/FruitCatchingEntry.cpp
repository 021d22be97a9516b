/*
 * Fills in the hub entry mostly with callbacks, so the driver is set up and a bot or human player
 * is made only when one of them is called.
 */
#include "games/puzzle/fruit_catching/FruitCatchingEntry.h"

#include <memory>

#include "games/common/KeyPlay.h"
#include "games/puzzle/fruit_catching/FruitCatchingBot.h"
#include "games/puzzle/fruit_catching/FruitCatchingHuman.h"
#include "games/puzzle/fruit_catching/FruitCatchingLevel.h"

namespace mh {

GameEntry FruitCatchingEntry() {
  GameEntry entry;
  entry.type = GameType::Catching;
  entry.configure = [](GameInitializer& driver) {
    // Endless and played for the best score: no levels and no countdown.
    driver.haveMultipleLevels = false;
    driver.levels = {fruit_catching::LevelPrefab()};
    driver.winSprites = {"emoji:🍎"};
    driver.haveHighScore = true;
    driver.haveGameTimer = false;
    driver.description = "Drag to catch fruit, dodge bombs and rocks";
    key_play::Choice(driver, "← → keys");
  };
  // The default stop score applies: at 60 points the bot steers under an obstacle, which ends an
  // otherwise endless run.
  entry.bot = [] { return std::make_unique<FruitCatchingBot>(); };
  entry.human = [] { return FruitCatchingHuman(); };
  return entry;
}

}  // namespace mh
