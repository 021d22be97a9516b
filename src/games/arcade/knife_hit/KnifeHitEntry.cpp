#include "games/arcade/knife_hit/KnifeHitEntry.h"

#include <memory>

#include "games/arcade/knife_hit/KnifeHitBot.h"
#include "games/arcade/knife_hit/KnifeHitHuman.h"
#include "games/arcade/knife_hit/KnifeHitLevel.h"
#include "games/common/KeyPlay.h"

namespace mh {

GameEntry KnifeHitEntry() {
  GameEntry entry;
  entry.type = GameType::KniefHit;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = {knife_hit::LevelPrefab()};
    driver.winSprites = {"emoji:🔪"};
    driver.haveHighScore = false;
    // Seven knives take a careful player about fifteen seconds.
    driver.haveGameTimer = true;
    driver.gameTime = 30;
    driver.description = "Tap to throw — don't hit the other knives";
    key_play::OneButton(driver);
  };
  entry.bot = [] { return std::make_unique<KnifeHitBot>(); };
  entry.human = [] { return KnifeHitHuman(); };
  // Levels past these repeat the last ones' settings with random variation.
  entry.authoredLevels = 5;
  return entry;
}

}  // namespace mh
