/*
 * Bundles what the hub needs to run the link puzzle: a function that fills in the driver's
 * settings, factories for the bot and the human model, and the level count.
 */
#include "games/puzzle/link_objects/LinkObjectsEntry.h"

#include <memory>

#include "games/common/KeyPlay.h"
#include "games/puzzle/link_objects/LinkObjectsBot.h"
#include "games/puzzle/link_objects/LinkObjectsHuman.h"
#include "games/puzzle/link_objects/LinkObjectsLevels.h"

namespace mh {

GameEntry LinkObjectsEntry() {
  GameEntry entry;
  entry.type = GameType::OneLine;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = link_objects::LevelTemplates();
    driver.winSprites = link_objects::WinPictures();
    driver.haveHighScore = false;
    // A puzzle to think through before the one stroke: 45 s for the biggest boards.
    driver.haveGameTimer = true;
    driver.gameTime = 45;
    driver.description = "Link every tile of one kind in one stroke";
    key_play::Choice(driver, "Hold Space + arrows");
  };
  entry.bot = [] { return std::make_unique<LinkObjectsBot>(); };
  entry.human = [] { return LinkObjectsHuman(); };
  // Counted from the templates themselves, so a board added to Boards() is included without a
  // change here.
  entry.authoredLevels = static_cast<int>(link_objects::LevelTemplates().size());
  return entry;
}

}  // namespace mh
