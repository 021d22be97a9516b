#include "games/puzzle/number_code/NumberCodeEntry.h"

#include <memory>

#include "games/common/KeyPlay.h"
#include "games/puzzle/number_code/NumberCodeBot.h"
#include "games/puzzle/number_code/NumberCodeHuman.h"
#include "games/puzzle/number_code/NumberCodeLevels.h"

namespace mh {

GameEntry NumberCodeEntry() {
  GameEntry entry;
  entry.type = GameType::Decrypt;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = number_code::LevelTemplates();
    driver.winSprites = number_code::WinPictures();
    driver.haveHighScore = false;
    // The longest show (a slow frame rate's sign slide) takes about 7 s; 30 s leaves time to
    // type six digits with a correction or two.
    driver.haveGameTimer = true;
    driver.gameTime = 30;
    driver.description = "Remember the code and type it in";
    key_play::Choice(driver, "0–9 keys");
  };
  entry.bot = [] { return std::make_unique<NumberCodeBot>(); };
  entry.human = [] { return NumberCodeHuman(); };
  entry.authoredLevels = static_cast<int>(number_code::LevelTemplates().size());
  return entry;
}

}  // namespace mh
