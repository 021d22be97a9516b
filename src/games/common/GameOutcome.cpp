/*
 * Passes a win or loss to the current driver only while Open() holds.
 */
#include "games/common/GameOutcome.h"

#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/Timer.h"

namespace mh::game_outcome {

GameInitializer* CurrentGame() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->currentGame.get() : nullptr;
}

bool Open() {
  GameInitializer* game = CurrentGame();
  // Untimed games stay open, and so does a missing driver, which is why both report functions also
  // test the driver themselves.
  if (!game || !game->haveGameTimer) return true;
  Timer* timer = GameManager::Instance()->timer.get();
  return !timer || timer->timerIsRunning;
}

void ReportWin() {
  if (GameInitializer* game = CurrentGame(); game && Open()) game->GameComplete();
}

void ReportLoss(const char* reason) {
  if (GameInitializer* game = CurrentGame(); game && Open()) game->GameLose(reason);
}

}  // namespace mh::game_outcome
