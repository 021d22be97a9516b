/*
 * Keeps the level's score of finished darts and lets through one outcome at most, whether darts
 * report their flights' ends or a foreign hit.
 */
#include "games/arcade/balloon_darts/BallonDartManager.h"

#include "games/arcade/balloon_darts/DartController.h"
#include "games/common/GameOutcome.h"
#include "platform/core/GameObject.h"

namespace mh {

void BallonDartManager::Awake() { instance_ = this; }

void BallonDartManager::Start() {
  totalDart = 0;
  // Inactive darts can't be fired, so counting them would put the win out of reach.
  for (DartController* dart : gameObject().GetComponentsInChildren<DartController>())
    if (dart->isActiveAndEnabled()) ++totalDart;
}

bool BallonDartManager::OutcomeOpen() const { return !decided_ && game_outcome::Open(); }

void BallonDartManager::CheckComplete() {
  ++dartCompleted;
  if (dartCompleted != totalDart || !OutcomeOpen()) return;
  // Set before reporting, so a call made during the report already finds the level decided.
  decided_ = true;
  game_outcome::ReportWin();
}

void BallonDartManager::ReportLoss() {
  if (!OutcomeOpen()) return;
  decided_ = true;
  game_outcome::ReportLoss();
}

}  // namespace mh
