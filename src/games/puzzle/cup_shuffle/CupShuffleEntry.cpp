#include "games/puzzle/cup_shuffle/CupShuffleEntry.h"

#include <memory>

#include "games/common/KeyPlay.h"
#include "games/puzzle/cup_shuffle/CupShuffleBot.h"
#include "games/puzzle/cup_shuffle/CupShuffleHuman.h"
#include "games/puzzle/cup_shuffle/CupShuffleLevels.h"

namespace mh {

GameEntry CupShuffleEntry() {
  GameEntry entry;
  entry.type = GameType::SwapCup;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = CupShuffleLevels();
    driver.winSprites = CupShuffleWinSprites();
    driver.haveHighScore = false;
    // The pace is set by the game's own moves (about 16 s of showing and shuffling a
    // level); a countdown would mostly time the animation, so the game runs without one.
    driver.haveGameTimer = false;
    driver.description = "Tap the cup that hides the ball";
    key_play::Choice(driver);
  };
  entry.bot = [] { return std::make_unique<CupShuffleBot>(); };
  entry.human = [] { return CupShuffleHuman(); };
  entry.authoredLevels = static_cast<int>(CupShuffleLevels().size());
  return entry;
}

}  // namespace mh
