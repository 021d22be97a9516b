#include "games/arcade/balloon_darts/BallonDartManager.h"

#include "games/arcade/balloon_darts/DartController.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/Timer.h"
#include "platform/core/GameObject.h"

namespace mh {

namespace {

GameInitializer* CurrentGame() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->currentGame.get() : nullptr;
}

}  // namespace

void BallonDartManager::Awake() { instance_ = this; }

void BallonDartManager::Start() {
  totalDart = 0;
  for (DartController* dart : gameObject().GetComponentsInChildren<DartController>())
    if (dart->isActiveAndEnabled()) ++totalDart;
}

bool BallonDartManager::OutcomeOpen() const {
  if (decided_) return false;
  GameInitializer* game = CurrentGame();
  if (!game || !game->haveGameTimer) return true;
  Timer* timer = GameManager::Instance()->timer.get();
  return !timer || timer->timerIsRunning;
}

void BallonDartManager::CheckComplete() {
  ++dartCompleted;
  if (dartCompleted != totalDart || !OutcomeOpen()) return;
  decided_ = true;
  if (GameInitializer* game = CurrentGame()) game->GameComplete();
}

void BallonDartManager::ReportLoss() {
  if (!OutcomeOpen()) return;
  decided_ = true;
  if (GameInitializer* game = CurrentGame()) game->GameLose();
}

}  // namespace mh
