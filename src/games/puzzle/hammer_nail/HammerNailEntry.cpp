#include "games/puzzle/hammer_nail/HammerNailEntry.h"

#include <memory>

#include "games/common/KeyPlay.h"
#include "games/puzzle/hammer_nail/HammerNailBot.h"
#include "games/puzzle/hammer_nail/HammerNailHuman.h"
#include "games/puzzle/hammer_nail/HammerNailLevels.h"

namespace mh {

GameEntry HammerNailEntry() {
  GameEntry entry;
  entry.type = GameType::NailHammer;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = hammer_nail::LevelTemplates();
    driver.winSprites = hammer_nail::WinPictures();
    driver.haveHighScore = false;
    // The game never gives up by itself: the countdown decides. Level 1's 16 hits want
    // about a tap and a half a second, level 10's 52 between four and five.
    driver.haveGameTimer = true;
    driver.gameTime = 12;
    driver.description = "Tap to hammer the nail all the way in";
    key_play::OneButton(driver);
  };
  entry.bot = [] { return std::make_unique<HammerNailBot>(); };
  entry.human = [] { return HammerNailHuman(); };
  entry.authoredLevels = static_cast<int>(hammer_nail::LevelTemplates().size());
  return entry;
}

}  // namespace mh
