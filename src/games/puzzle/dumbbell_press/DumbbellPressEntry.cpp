#include "games/puzzle/dumbbell_press/DumbbellPressEntry.h"

#include <memory>

#include "games/common/KeyPlay.h"
#include "games/puzzle/dumbbell_press/DumbbellPressBot.h"
#include "games/puzzle/dumbbell_press/DumbbellPressHuman.h"
#include "games/puzzle/dumbbell_press/DumbbellPressLevels.h"

namespace mh {

GameEntry DumbbellPressEntry() {
  GameEntry entry;
  entry.type = GameType::DumbbellPres;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = dumbbell_press::LevelTemplates();
    driver.winSprites = dumbbell_press::WinPictures();
    driver.haveHighScore = false;
    // The game never gives up by itself: the countdown decides. Four taps a second lift
    // level 1 in about eleven seconds, six lift level 10 in about ten; three a second get
    // level 1 only half-way up before the time runs out.
    driver.haveGameTimer = true;
    driver.gameTime = 20;
    driver.description = "Tap fast to press the dumbbell up";
    key_play::OneButton(driver);
  };
  entry.bot = [] { return std::make_unique<DumbbellPressBot>(); };
  entry.human = [] { return DumbbellPressHuman(); };
  entry.authoredLevels = static_cast<int>(dumbbell_press::LevelTemplates().size());
  return entry;
}

}  // namespace mh
