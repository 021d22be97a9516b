/*
 * Sets how many knives the level takes, shows one icon for each, and reports the win when that
 * many have stuck. Awake publishes the instance, reads the saved level number and calls
 * SetupLevel; after that, Knife calls UpdateUIKniefs for each hit on the trunk and ReportLoss for
 * a hit on something else.
 */
#include "games/arcade/knife_hit/KHGameController.h"

#include "games/arcade/knife_hit/TrunkHealth.h"
#include "games/common/CameraShake.h"
#include "games/common/GameOutcome.h"
#include "hub/GameInitializer.h"
#include "hub/PlayerPrefController.h"
#include "platform/core/Random.h"

namespace mh {

int KHGameController::KnivesForLevel(int level) { return level < 5 ? level + 2 : Random::Range(5, 8); }

void KHGameController::Awake() {
  instance_ = this;
  levelNum = 1;
  if (GameInitializer* game = game_outcome::CurrentGame())
    levelNum = PlayerPrefController::GetGameLevel(GameTypeName(game->gameType), 1);
  SetupLevel();
}

void KHGameController::SetupLevel() {
  // Drawn once and shared, because from level 5 on a second call could give the icons and the
  // trunk's health different counts.
  int knives = KnivesForLevel(levelNum);
  if (auto* trunk = trunkHealth.get()) trunk->health = knives;
  GameObject* parent = uiKniefParent.get();
  for (int i = 0; i < knives; ++i) {
    GameObject* icon = world().Instantiate(uiKneifTemplate, parent ? &parent->transform : nullptr);
    icon->transform.localPosition = {0, iconSpacing * static_cast<float>(i), 0};
    icon->SetActive(true);
    uiKniefs.emplace_back(icon);
  }
}

void KHGameController::UpdateUIKniefs() {
  if (kniefHitted < static_cast<int>(uiKniefs.size()))
    if (GameObject* icon = uiKniefs[static_cast<std::size_t>(kniefHitted)].get())
      if (icon->transform.childCount() > 0) icon->transform.GetChild(0)->gameObject().SetActive(false);
  ++kniefHitted;
  // With 3 icons, the third hit puts out icon 2, raises the count to 3 and wins. The test for
  // equality keeps a later hit from reporting again.
  if (kniefHitted == static_cast<int>(uiKniefs.size())) game_outcome::ReportWin();
}

void KHGameController::ReportLoss() {
  if (!game_outcome::Open()) return;
  if (KHGameController* game = Instance())
    if (CameraShake* shake = game->screenShake.get()) shake->Shake();
  game_outcome::ReportLoss("You hit a knife");
}

}  // namespace mh
