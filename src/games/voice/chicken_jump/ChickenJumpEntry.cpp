#include "games/voice/chicken_jump/ChickenJumpEntry.h"

#include <memory>

#include "games/common/KeyPlay.h"
#include "games/voice/chicken_jump/ChickenJumpBot.h"
#include "games/voice/chicken_jump/ChickenJumpHuman.h"
#include "games/voice/chicken_jump/ChickenJumpLevel.h"

namespace mh {

GameEntry ChickenJumpEntry() {
  GameEntry entry;
  entry.type = GameType::ChickenJump;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = {chicken_jump::LevelPrefab()};
    driver.winSprites = {"chicken_jump_card"};  // the chick the game draws, with its eye
    driver.haveHighScore = false;
    // No countdown: the track grows with the level (four stages at level 1, twenty-two at
    // level 10) and a voice player sets the pace, pausing for breath; a clock would punish that.
    driver.haveGameTimer = false;
    driver.description = "Speak to walk, shout to jump!";
    key_play::Hold(driver);
  };
  entry.bot = [] { return std::make_unique<ChickenJumpBot>(); };
  entry.human = [] { return ChickenJumpHuman(); };
  // Levels past these repeat the last ones' settings with random variation.
  entry.authoredLevels = 5;
  return entry;
}

}  // namespace mh
