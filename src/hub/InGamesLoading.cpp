/*
 * Carries the player between hub and game behind a covering overlay. LoadGame and Home both leave
 * the running levels, put the overlay up and start a coroutine, Entering or Homeward, which fills
 * the bar, shows the medium rectangle and swaps the hub's panels while they are hidden. The
 * overlay is made active before its coroutine starts, and it is switched off only once the panels
 * behind it are in place.
 */
#include "hub/InGamesLoading.h"

#include "ads/TessaroAds.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/LosePanel.h"
#include "hub/WinPanel.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {
void SetActive(const Ref<GameObject>& obj, bool on) {
  if (auto* o = obj.get()) o->SetActive(on);
}
template <class T>
void SetActiveOf(const Ref<T>& c, bool on) {
  if (auto* p = c.get()) p->gameObject().SetActive(on);
}
TessaroStudio::TessaroAds* Ads() { return TessaroStudio::TessaroAds::Instance(); }
// Whatever level is running is left before the overlay covers it: nothing of it plays on
// or reports an outcome behind the transition.
void LeaveRunningLevels(GameManager* gm, GameInitializer* also) {
  if (gm)
    for (auto& d : gm->gamesInitializers)
      if (auto* driver = d.get()) driver->LeaveLevel();
  if (also) also->LeaveLevel();
}
void PlayLogo() {
  if (auto* s = PlaySound::Instance()) s->PlaySfx(s->source1, s->logoApear, false);
}
}  // namespace

void InGamesLoading::Cover() {
  if (auto* bar = loadingImg.get()) bar->SetFillAmount(0);
  gameObject().SetActive(true);
  tween::Restart("LTitle");
  PlayLogo();
}

void InGamesLoading::FillBar() {
  if (auto* bar = loadingImg.get()) {
    Ref<Image> target = loadingImg;
    // The tween outlives this call, so it holds a Ref and looks the bar up at each step instead of
    // keeping the raw pointer.
    tween::Value(*bar, 0, 1, loadingDuration, [target](float v) {
      if (auto* b = target.get()) b->SetFillAmount(v);
    }).SetEase(Ease::Linear);
  }
}

void InGamesLoading::LoadGame(GameInitializer* objToEnable) {
  GameManager* gm = GameManager::Instance();
  // The target is passed as well, so it is left even when gamesInitializers does not list it; when
  // it does, LeaveLevel runs on it twice.
  LeaveRunningLevels(gm, objToEnable);
  if (gm) SetActiveOf(gm->winPanel, false);
  entering = objToEnable;
  Cover();
  // Ends an earlier transition that is still waiting, so its later steps cannot swap panels or
  // hide the overlay under this one. It has to come before StartCoroutine, or it would stop the
  // new routine too.
  StopAllCoroutines();
  StartCoroutine(Entering(objToEnable));
}

Routine InGamesLoading::Entering(Ref<GameInitializer> game) {
  FillBar();
  if (auto* ads = Ads()) ads->ShowMREC(0);
  // With the default duration of 1.5, the waits add up to 1.5 + 0.1 + 0.3 = 1.9 seconds before the
  // game is started.
  co_await Wait(loadingDuration);
  if (auto* ads = Ads()) ads->HideMREC(0);
  co_await Wait(0.1);
  if (auto* ads = Ads()) ads->ShowInterstitial(1);
  co_await Wait(0.3);
  if (GameManager* gm = GameManager::Instance()) {
    SetActiveOf(gm->winPanel, false);
    SetActiveOf(gm->losePanel, false);
    SetActive(gm->selectionUI, false);
    SetActive(gm->gameplayUI, true);
  }
  // Switching the overlay off ends this routine, so the rest runs from a safe copy.
  Ref<GameInitializer> target = game;
  gameObject().SetActive(false);
  if (auto* g = target.get()) g->PlayIt();
  if (auto* s = PlaySound::Instance()) s->UpdateMusicVolume(1);
}

void InGamesLoading::Home() {
  if (auto* s = PlaySound::Instance()) s->UpdateMusicVolume(0);
  GameManager* gm = GameManager::Instance();
  LeaveRunningLevels(gm, nullptr);
  if (gm)
    if (auto* cam = gm->mainCamera.get()) cam->gameObject().SetActive(true);
  entering.Reset();
  Cover();
  StopAllCoroutines();
  StartCoroutine(Homeward());
}

Routine InGamesLoading::Homeward() {
  FillBar();
  // The current game is cleared only after Home has left its level and covered the screen.
  if (GameManager* gm = GameManager::Instance())
    if (auto* g = gm->currentGame.get()) g->ClearGame();
  if (auto* ads = Ads()) ads->ShowMREC(0);
  co_await Wait(loadingDuration);
  if (auto* ads = Ads()) ads->HideMREC(0);
  co_await Wait(0.1);
  if (GameManager* gm = GameManager::Instance()) {
    SetActiveOf(gm->winPanel, false);
    SetActiveOf(gm->losePanel, false);
    SetActive(gm->gameplayUI, false);
    SetActive(gm->selectionUI, true);
    SetActive(gm->BG, true);
  }
  gameObject().SetActive(false);
}

}  // namespace mh
