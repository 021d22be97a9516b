#include "games/puzzle/odd_colour/OddColourEntry.h"

#include <memory>

#include "games/common/KeyPlay.h"
#include "games/puzzle/odd_colour/OddColourBot.h"
#include "games/puzzle/odd_colour/OddColourHuman.h"
#include "games/puzzle/odd_colour/OddColourLevels.h"

namespace mh {

GameEntry OddColourEntry() {
  GameEntry entry;
  entry.type = GameType::FindColor;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = odd_colour::LevelTemplates();
    driver.winSprites = odd_colour::WinPictures();
    driver.haveHighScore = false;
    // Three looks with a second of shrink and grow between them: 20 s leaves room to
    // study the bigger grids, and a quick eye still earns three stars.
    driver.haveGameTimer = true;
    driver.gameTime = 20;
    driver.description = "Tap the tile with the odd colour";
    key_play::Choice(driver);
  };
  entry.bot = [] { return std::make_unique<OddColourBot>(); };
  entry.human = [] { return OddColourHuman(); };
  entry.authoredLevels = static_cast<int>(odd_colour::LevelTemplates().size());
  return entry;
}

}  // namespace mh
