#include "games/arcade/fox_jump/FoxJumpEntry.h"

#include <memory>

#include "games/arcade/fox_jump/FoxJumpBot.h"
#include "games/arcade/fox_jump/FoxJumpHuman.h"
#include "games/arcade/fox_jump/FoxJumpLevel.h"
#include "games/common/KeyPlay.h"

namespace mh {

GameEntry FoxJumpEntry() {
  GameEntry entry;
  entry.type = GameType::FoxJump;
  entry.configure = [](GameInitializer& driver) {
    // Endless: played for the best score until a brick knocks the fox off.
    driver.haveMultipleLevels = false;
    driver.levels = {fox_jump::LevelPrefab()};
    driver.winSprites = {"fox_jump_fox"};  // the fox the game draws
    driver.haveHighScore = true;
    driver.haveGameTimer = false;
    driver.description = "Tap to jump onto each brick";
    key_play::OneButton(driver);
  };
  entry.bot = [] { return std::make_unique<FoxJumpBot>(); };
  entry.human = [] { return FoxJumpHuman(); };
  return entry;
}

}  // namespace mh
