/*
 * SelectBall serves both the random preview and the player's pick, told apart by isStart. Start
 * raises that flag only after its own call, so the preview dresses the scene without closing the
 * chooser or starting the run.
 */
#include "games/voice/ball_run/BallSelectionManager.h"

#include <string>

#include "games/voice/ball_run/BallController.h"
#include "games/voice/ball_run/MaterialSlots.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/Timer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"

namespace mh {

namespace {
// Null without a manager, a current game or a game timer; callers then leave the clock alone.
Timer* Countdown() {
  GameManager* gm = GameManager::Instance();
  GameInitializer* game = gm ? gm->currentGame.get() : nullptr;
  return game && game->haveGameTimer ? gm->timer.get() : nullptr;
}
}  // namespace

void BallSelectionManager::Start() {
  if (GameManager* gm = GameManager::Instance())
    if (GameObject* bg = gm->BG.get()) bg->SetActive(false);
  // The level's time is the run's: it waits, full, while the player chooses.
  if (Timer* timer = Countdown()) {
    timer->StartTimer(timer->totalTime);
    timer->StopTimer();
  }
  if (!balls.empty()) SelectBall(Random::Range(0, static_cast<int>(balls.size())));
  isStart = true;
}

void BallSelectionManager::SelectBall(int ballIndex) {
  Log::Debug(std::to_string(ballIndex));
  // A bad index returns before anything changes, so the chooser stays open.
  if (ballIndex < 0 || ballIndex >= static_cast<int>(balls.size())) return;
  std::size_t i = static_cast<std::size_t>(ballIndex);
  if (GameObject* bg = hallowenBg.get()) bg->SetActive(ballIndex == 0);
  for (auto& b : balls)
    if (GameObject* g = b.get()) g->SetActive(false);
  if (GameObject* g = balls[i].get()) g->SetActive(true);
  // Only slot 1, the ground's top, is recoloured. With three balls and two colours, index 2 keeps
  // the previous ground colour.
  if (MaterialSlots* ground = groundRenderer.get(); ground && i < groundMaterials.size())
    ground->SetMaterial(1, groundMaterials[i]);
  if (Camera* cam = Camera::main(); cam && i < skyboxMaterials.size()) cam->backgroundColor = skyboxMaterials[i];
  // The preview ends here; a pick goes on to restart the clock from its full time.
  if (!isStart) return;
  gameObject().SetActive(false);
  if (Timer* timer = Countdown()) timer->StartTimer(timer->totalTime);
  if (BallController* ball = ballController.get()) ball->StartGame();
}

}  // namespace mh
