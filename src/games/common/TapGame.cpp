#include "games/common/TapGame.h"

#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/Timer.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace mh::tap_game {

GameInitializer* CurrentDriver() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->currentGame.get() : nullptr;
}

bool PressedThisFrame() {
  if (!Input::GetMouseButtonDown(0)) return false;
  Vec3 at = Input::mousePosition();
  auto* ui = World::Current()->FindSystem<UiSystem>();
  return !ui || !ui->HitTest({at.x, at.y});
}

bool OutcomeOpen() {
  GameInitializer* game = CurrentDriver();
  if (!game || !game->haveGameTimer) return true;
  Timer* timer = GameManager::Instance()->timer.get();
  return !timer || timer->timerIsRunning;
}

void ReportWin() {
  if (GameInitializer* game = CurrentDriver(); game && OutcomeOpen()) game->GameComplete();
}

}  // namespace mh::tap_game
