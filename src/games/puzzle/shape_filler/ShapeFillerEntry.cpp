#include "games/puzzle/shape_filler/ShapeFillerEntry.h"

#include <memory>

#include "games/common/KeyPlay.h"
#include "games/puzzle/shape_filler/ShapeFillerBot.h"
#include "games/puzzle/shape_filler/ShapeFillerHuman.h"
#include "games/puzzle/shape_filler/ShapeFillerLevels.h"

namespace mh {

GameEntry ShapeFillerEntry() {
  GameEntry entry;
  entry.type = GameType::FillBalls;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = shape_filler::ShapeFillerLevels();
    driver.winSprites = {"emoji:🔵",    "emoji:🥣", "emoji:🧺", "emoji:🎯",
                         "emoji:🫙", "emoji:🍯",    "emoji:🏺", "emoji:🏆"};
    driver.haveHighScore = false;
    // Fifteen well-timed drops under a gliding shape take a careful player about twenty
    // seconds; the countdown rates the pace and ends a level left half filled.
    driver.haveGameTimer = true;
    driver.gameTime = 45;
    driver.description = "Tap a dispenser to fill the shape, spill none";
    key_play::Choice(driver);
  };
  entry.bot = [] { return std::make_unique<ShapeFillerBot>(); };
  entry.human = [] { return ShapeFillerHuman(); };
  entry.authoredLevels = static_cast<int>(shape_filler::ShapeFillerLevels().size());
  return entry;
}

}  // namespace mh
