#include "games/voice/ball_run/BallRunEntry.h"

#include <memory>

#include "games/common/KeyPlay.h"
#include "games/voice/ball_run/BallRunBot.h"
#include "games/voice/ball_run/BallRunHuman.h"
#include "games/voice/ball_run/BallRunLevels.h"

namespace mh {

GameEntry BallRunEntry() {
  GameEntry entry;
  entry.type = GameType::BallRun;
  entry.configure = [](GameInitializer& driver) {
    driver.haveMultipleLevels = true;
    driver.levels = ball_run::LevelTemplates();
    driver.winSprites = ball_run::WinPictures();
    driver.haveHighScore = false;
    // A wall only sends the ball back, so the course itself can never be lost: the
    // countdown is the loss. The longest course takes 20 seconds clean; 45 leaves room for
    // a few bounces and rates the run by the time left.
    driver.haveGameTimer = true;
    driver.gameTime = 45;
    driver.description = ball_run::kTouchHint;
    key_play::Hold(driver);
  };
  entry.bot = [] { return std::make_unique<BallRunBot>(); };
  entry.human = [] { return BallRunHuman(); };
  entry.authoredLevels = static_cast<int>(ball_run::LevelTemplates().size());
  return entry;
}

}  // namespace mh
