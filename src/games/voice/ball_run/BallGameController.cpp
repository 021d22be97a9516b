/*
 * Starts one delayed routine for each GameComplete call, so two calls raise the stored count by
 * two, from 0 if unset.
 */
#include "games/voice/ball_run/BallGameController.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace mh {

void BallGameController::GameComplete() { StartCoroutine(ShowWin()); }

Routine BallGameController::ShowWin() {
  co_await Wait(1);
  if (GameObject* w = winObj.get()) w->SetActive(true);
  PlayerPrefs::SetInt(kLevelsKey, PlayerPrefs::GetInt(kLevelsKey, 0) + 1);
}

}  // namespace mh
