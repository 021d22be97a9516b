/*
 * A back press is spent on one target, the settings popup first and the running game second.
 */
#include "content/BackAction.h"

#include "content/SettingsPanel.h"
#include "hub/GameManager.h"
#include "hub/InGamesLoading.h"
#include "platform/input/Input.h"
#include "shell/PopupAnimation.h"

namespace mh::content {

void BackAction::Update() {
  if (!Input::GetBackButtonDown()) return;
  if (GameObject* popup = world().Find(kSettingsPopup)) {
    // A popup that is found uses up the press even without a PopupAnimation, so the game stays
    // open.
    if (auto* anim = popup->GetComponent<PopupAnimation>()) anim->OnHide();
    return;
  }
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->currentGame) return;  // the hub screen: nothing to go back to
  if (gm->gamesLoading && gm->gamesLoading->gameObject().activeInHierarchy()) return;  // mid-transition
  gm->Home();
}

}  // namespace mh::content
