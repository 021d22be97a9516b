/*
 * Finds the driver for a requested game and passes it to gamesLoading, or loads a scene named
 * after the type when there is no driver. currentGame is set before loading starts, and both the
 * running game and SkipGame reach the driver through it. Awake publishes the instance that
 * Instance() returns, so callers get null before then. GameCard forwards its click to PlayGame.
 */
#include "hub/GameManager.h"

#include "ads/TessaroAds.h"
#include "hub/GameInitializer.h"
#include "hub/InGamesLoading.h"
#include "hub/PlayerPrefController.h"
#include "platform/core/Random.h"
#include "platform/device/DeviceServices.h"
#include "shell/LoadSceneUtility.h"
#include "shell/PlaySound.h"

namespace mh {

void GameManager::Awake() {
  Device::Get().SetSleepTimeout(-1);  // never dim while the game runs
  instance_ = this;
  world().SetTimeScale(1);
}

void GameManager::Start() {
  if (auto* sound = PlaySound::Instance()) sound->UpdateMusicVolume(0);
  if (auto* ads = TessaroStudio::TessaroAds::Instance()) {
    ads->ShowBanner(0);
    ads->LoadRewardedVideo();
  }
  UpdateUI();
}

void GameManager::UpdateUI() {
  if (auto* t = gemsText.get()) t->text = std::to_string(PlayerPrefController::Gems());
  if (auto* t = starsText.get()) t->text = std::to_string(PlayerPrefController::Stars());
}

void GameManager::SwitchCameraOn() {
  if (auto* cam = mainCamera.get()) cam->gameObject().SetActive(true);
}

void GameManager::LoadOrFallBack(GameType type) {
  if (auto* game = currentGame.get()) {
    if (auto* loading = gamesLoading.get()) loading->LoadGame(game);
    return;
  }
  LoadSceneUtility::LoadScene(GameTypeName(type));
}

void GameManager::PlayGame(GameType gameType) {
  SwitchCameraOn();
  // Emptied first, so that a type with no matching driver leaves it empty and LoadOrFallBack takes
  // the scene path.
  currentGame.Reset();
  for (auto& d : gamesInitializers)
    if (auto* driver = d.get(); driver && driver->gameType == gameType) {
      currentGame = driver;
      break;
    }
  LoadOrFallBack(gameType);
}

void GameManager::RandomChallenge() {
  if (auto* sound = PlaySound::Instance()) sound->PlaySfx(sound->clickSource, sound->clickOnChallenge, false);
  // Stays set until Home clears it, and tells SkipGame to draw another game instead of the next
  // level.
  isRandom = true;
  if (gamesInitializers.empty()) return;
  int index = Random::Range(0, static_cast<int>(gamesInitializers.size()));
  Ref<GameInitializer> pick = gamesInitializers[static_cast<std::size_t>(index)];
  currentGame = pick;
  SwitchCameraOn();
  // An entry whose driver is gone falls back to the scene of its type (none is known then).
  if (pick)
    LoadOrFallBack(pick->gameType);
  else
    LoadOrFallBack(GameType::RandomChallenge);
}

void GameManager::SkipGame() {
  auto* ads = TessaroStudio::TessaroAds::Instance();
  if (!ads) return;
  // The reward may arrive after the hub or the game has gone, so the callback holds a Ref and
  // looks up currentGame only when it runs.
  Ref<GameManager> self(this);
  ads->ShowRewardedVideo(1, [self] {
    GameManager* gm = self.get();
    if (!gm) return;
    GameInitializer* game = gm->currentGame.get();
    if (!game) return;
    // The paid-for level stops here: its countdown cannot expire behind the transition.
    game->LeaveLevel();
    if (gm->isRandom) {
      game->ClearGame();
      gm->RandomChallenge();
    } else {
      // The next level must be stored before PlayGame, because PlayIt reads the number back:
      // skipping level 4 stores 5, and 5 is what opens.
      game->SkipGame();
      gm->PlayGame(game->gameType);
    }
  });
}

void GameManager::Home() {
  isRandom = false;
  UpdateUI();
  if (auto* loading = gamesLoading.get()) loading->Home();
}

void GameCard::Start() {
  button_ = GetComponent<Button>();
  if (auto* b = button_.get()) b->onClick.AddListener([this] { OnClick(); });
}

void GameCard::OnClick() {
  if (auto* sound = PlaySound::Instance()) sound->PlaySfx(sound->clickSource, sound->selectionClick, false);
  if (auto* gm = GameManager::Instance()) gm->PlayGame(gameType);
}

}  // namespace mh
