#include "games/puzzle/picture_match/PictureMatchEntry.h"

#include "games/common/KeyPlay.h"
#include "games/puzzle/picture_match/PictureMatchBot.h"
#include "games/puzzle/picture_match/PictureMatchHuman.h"
#include "games/puzzle/picture_match/PictureMatchLevel.h"

namespace mh {

GameEntry PictureMatchEntry() {
  GameEntry entry;
  entry.type = GameType::PictureMatch;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = picture_match::LevelTemplates();
    driver.winSprites = picture_match::WinPictures();
    driver.haveHighScore = false;
    // The grid grows from 8 to 64 cards: no one countdown is fair to both, so the game
    // runs without one (the win panel then draws the stars).
    driver.haveGameTimer = false;
    driver.description = "Find all the matching pairs";
    key_play::Choice(driver);
  };
  entry.bot = [] { return std::make_unique<PictureMatchBot>(); };
  entry.human = [] { return PictureMatchHuman(); };
  entry.authoredLevels = static_cast<int>(picture_match::LevelTemplates().size());
  return entry;
}

}  // namespace mh
