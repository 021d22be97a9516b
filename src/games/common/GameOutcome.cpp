/*
 * Forwards points, wins and losses to the game being played, and drops them when there is no game
 * or its outcome is closed.
 */
#include "games/common/GameOutcome.h"

#include "hub/GameInitializer.h"
#include "hub/GameManager.h"

namespace mh::game_outcome {

GameInitializer* CurrentGame() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->currentGame.get() : nullptr;
}

bool Open() {
  GameInitializer* game = CurrentGame();
  // No game counts as open, which is why the reporters also test the game pointer before using it.
  return !game || game->outcomeOpen();
}

void ReportPoint() {
  if (GameInitializer* game = CurrentGame(); game && Open()) game->UpdateScore();
}

void ReportWin() {
  if (GameInitializer* game = CurrentGame(); game && Open()) game->GameComplete();
}

void ReportWin(int stars, const std::string& measure) {
  if (GameInitializer* game = CurrentGame(); game && Open()) {
    game->RateWin(stars, measure);
    game->GameComplete();
  }
}

void ReportLoss(const char* reason) {
  if (GameInitializer* game = CurrentGame(); game && Open()) game->GameLose(reason);
}

}  // namespace mh::game_outcome
