#include "games/arcade/knife_hit/KHGameController.h"

#include "games/arcade/knife_hit/TrunkHealth.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/PlayerPrefController.h"
#include "hub/Timer.h"
#include "platform/core/Random.h"

namespace mh {

int KHGameController::KnivesForLevel(int level) { return level < 5 ? level + 2 : Random::Range(5, 8); }

void KHGameController::Awake() {
  instance_ = this;
  levelNum = 1;
  if (GameManager* gm = GameManager::Instance())
    if (GameInitializer* game = gm->currentGame.get())
      levelNum = PlayerPrefController::GetGameLevel(GameTypeName(game->gameType), 1);
  SetupLevel();
}

void KHGameController::SetupLevel() {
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
  if (kniefHitted == static_cast<int>(uiKniefs.size())) ReportWin();
}

namespace {
GameInitializer* CurrentGame() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->currentGame.get() : nullptr;
}
}  // namespace

bool KHGameController::OutcomeOpen() {
  GameInitializer* game = CurrentGame();
  if (!game || !game->haveGameTimer) return true;
  Timer* timer = GameManager::Instance()->timer.get();
  return !timer || timer->timerIsRunning;
}

void KHGameController::ReportWin() {
  if (GameInitializer* game = CurrentGame(); game && OutcomeOpen()) game->GameComplete();
}

void KHGameController::ReportLoss() {
  if (GameInitializer* game = CurrentGame(); game && OutcomeOpen()) game->GameLose("You hit a knife");
}

}  // namespace mh
