#include "games/puzzle/knife_slicer/KnifeSlicerEntry.h"

#include <memory>

#include "games/common/KeyPlay.h"
#include "games/puzzle/knife_slicer/KnifeSlicerBot.h"
#include "games/puzzle/knife_slicer/KnifeSlicerHuman.h"
#include "games/puzzle/knife_slicer/KnifeSlicerLevels.h"

namespace mh {

GameEntry KnifeSlicerEntry() {
  GameEntry entry;
  entry.type = GameType::CutsInPieces;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = knife_slicer::LevelTemplates();
    driver.winSprites = knife_slicer::WinPictures();
    driver.haveHighScore = false;
    // The game never gives up by itself: the countdown decides. Level 1's 20 cuts want
    // about a tap and a half a second, level 10's 56 about four.
    driver.haveGameTimer = true;
    driver.gameTime = 15;
    driver.description = "Tap to slice — make every cut in time";
    key_play::OneButton(driver);
  };
  entry.bot = [] { return std::make_unique<KnifeSlicerBot>(); };
  entry.human = [] { return KnifeSlicerHuman(); };
  entry.authoredLevels = static_cast<int>(knife_slicer::LevelTemplates().size());
  return entry;
}

}  // namespace mh
