/*
 * Registers the line-wrap game: one callback sets up the driver with levels, win pictures,
 * countdown and hold control, while two factories make a new bot or human player on each call.
 */
#include "games/puzzle/line_wrap/LineWrapEntry.h"

#include <memory>

#include "games/common/KeyPlay.h"
#include "games/puzzle/line_wrap/LineWrapBot.h"
#include "games/puzzle/line_wrap/LineWrapHuman.h"
#include "games/puzzle/line_wrap/LineWrapLevels.h"

namespace mh {

GameEntry LineWrapEntry() {
  GameEntry entry;
  entry.type = GameType::LengthChallenge;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = line_wrap::LevelTemplates();
    driver.winSprites = line_wrap::WinPictures();
    driver.haveHighScore = false;
    // A winning hold lasts about 4 to 5 s; 20 s leaves time to size up the shape first.
    driver.haveGameTimer = true;
    driver.gameTime = 20;
    driver.description = "Hold to grow the line, let go to wrap the shape";
    key_play::Hold(driver);
  };
  entry.bot = [] { return std::make_unique<LineWrapBot>(); };
  entry.human = [] { return LineWrapHuman(); };
  // Counted from the templates themselves, so adding a shape to the level table needs no change
  // here.
  entry.authoredLevels = static_cast<int>(line_wrap::LevelTemplates().size());
  return entry;
}

}  // namespace mh
