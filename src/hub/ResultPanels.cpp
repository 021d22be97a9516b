/*
 * Handles what happens when a level ends, from the panel's fade-in to the next game. OpenWinPanel
 * fixes the gem and star amounts, but nothing is stored until Next or the rewarded advert's
 * callback starts a sequence that awaits PayOut. Both routes share paying_, so one opening pays at
 * most once, and Home bypasses PayOut altogether. The game to continue with is read from
 * GameManager's currentGame at the moment it is needed, and a missing manager or game ends the
 * step quietly.
 */
#include "ads/TessaroAds.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/InGamesLoading.h"
#include "hub/LosePanel.h"
#include "hub/PlayerPrefController.h"
#include "hub/Timer.h"
#include "hub/WinPanel.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/ui/FlyEffect.h"
#include "platform/ui/RectTransform.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {
// Takes members of PlaySound rather than values, so the instance is looked up and null-checked in
// one place; without one the call is silent.
void Sfx(Ref<AudioSource> PlaySound::*source, AudioClipPtr PlaySound::*clip) {
  if (auto* s = PlaySound::Instance()) s->PlaySfx(s->*source, s->*clip, false);
}

// Opacity 0, switched on, faded to 1 over a second after a delay.
void FadeIn(GameObject& panel, float delay) {
  auto* group = panel.GetComponent<CanvasGroup>();
  if (!group) group = panel.AddComponent<CanvasGroup>();
  group->alpha = 0;
  panel.SetActive(true);
  // The tween outlives this call, so it holds a Ref and checks it on each step in case the panel
  // has gone by then.
  Ref<CanvasGroup> g(group);
  tween::Value(*group, 0, 1, 1, [g](float a) {
    if (auto* p = g.get()) p->alpha = a;
  }).SetDelay(delay);
}
}  // namespace

void WinPanel::OpenWinPanel() {
  // Arms the payout again for this opening; neither sequence clears the flag when it ends.
  paying_ = false;
  Sfx(&PlaySound::source3, &PlaySound::levelComplete);
  rewardGem = Random::Range(1, 4);
  GameManager* gm = GameManager::Instance();
  GameInitializer* game = gm ? gm->currentGame.get() : nullptr;
  Timer* timer = gm ? gm->timer.get() : nullptr;
  // A game without a countdown rates its win by its own measure (RateWin); only one that
  // offers none still has its stars drawn.
  if (game && game->haveGameTimer && timer)
    rewardStar = timer->GetStars();
  else if (game && game->winStars > 0)
    rewardStar = game->winStars;
  else
    rewardStar = Random::Range(1, 4);
  ShowRewards();
  if (auto* p = winParticles.get()) p->Play();
  ShowTotals();
  if (auto* img = winImage.get()) img->SetNativeSize();
  FadeIn(gameObject(), 2);
  Trace::Emit("panel", Trace::Fields{{"name", "win"}});
}

void WinPanel::ShowRewards() {
  if (auto* t = rewardGemText.get()) t->text = std::to_string(rewardGem);
  if (auto* t = rewardStarText.get()) t->text = std::to_string(rewardStar);
}

void WinPanel::ShowTotals() {
  if (auto* t = gemsText.get()) t->text = std::to_string(PlayerPrefController::Gems());
  if (auto* t = starsText.get()) t->text = std::to_string(PlayerPrefController::Stars());
}

void WinPanel::FlyRewards() {
  if (auto* fly = FlyEffect::Instance()) {
    if (auto* sp = gemFlySP.get()) fly->Fly("gemFly", rewardGem, sp->transform.position());
    if (auto* sp = starFlySP.get()) fly->Fly("starFly", rewardStar, sp->transform.position());
  }
  Sfx(&PlaySound::source3, &PlaySound::rewardAppear);
}

// The totals are read back from the preferences, so the reward has to be stored before they are
// shown.
void WinPanel::PayRewards() {
  Sfx(&PlaySound::source2, &PlaySound::rewardAdd);
  PlayerPrefController::AddRewards(rewardGem, rewardStar);
  ShowTotals();
}

void WinPanel::Next() {
  if (paying_) return;
  paying_ = true;
  StartCoroutine(NextSequence());
}

Routine WinPanel::PayOut() {
  FlyRewards();
  co_await Wait(1);
  PayRewards();
  co_await Wait(0.5);
}

// The payout finishes first, about 1.5 seconds in, because the steps after it leave this level.
Routine WinPanel::NextSequence() {
  co_await PayOut();
  GameManager* gm = GameManager::Instance();
  if (!gm) co_return;
  GameInitializer* game = gm->currentGame.get();
  if (gm->isRandom) {
    if (game) game->ClearGame();
    gm->RandomChallengeFunc();
  } else if (game) {
    gm->PlayGame(game->gameType);
  }
}

void WinPanel::DoubleReward() {
  auto* ads = TessaroStudio::TessaroAds::Instance();
  if (!ads || paying_) return;
  // The advert may end long after the tap. The callback therefore checks again that the panel
  // exists, is still on screen and has not begun paying, which also makes a reward reported twice
  // count once.
  Ref<WinPanel> self(this);
  ads->ShowRewardedVideo(1, [self] {
    auto* panel = self.get();
    if (!panel || panel->paying_ || !panel->gameObject().activeInHierarchy()) return;
    panel->paying_ = true;
    panel->StartCoroutine(panel->DoubleSequence());
  });
}

// Doubles the fields before PayOut reads them: 2 gems and 3 stars become 4 and 6, and those
// amounts both fly and are stored.
Routine WinPanel::DoubleSequence() {
  rewardGem *= 2;
  rewardStar *= 2;
  ShowRewards();
  co_await PayOut();
  GameManager* gm = GameManager::Instance();
  if (!gm) co_return;
  // The hub camera goes on first, so the game never starts without a camera.
  if (auto* cam = gm->mainCamera.get()) cam->gameObject().SetActive(true);
  if (auto* game = gm->currentGame.get())
    if (auto* loading = gm->gamesLoading.get()) loading->LoadGame(game);
}

void WinPanel::Home() {
  if (auto* gm = GameManager::Instance()) gm->Home();
}

void LosePanel::OpenLosePanel() {
  Sfx(&PlaySound::source3, &PlaySound::levelFail);
  FadeIn(gameObject(), 0);
  Trace::Emit("panel", Trace::Fields{{"name", "lose"}});
}

void LosePanel::TryAgain() {
  if (auto* gm = GameManager::Instance())
    if (auto* game = gm->currentGame.get()) gm->PlayGame(game->gameType);
}

void LosePanel::Home() {
  if (auto* gm = GameManager::Instance()) gm->Home();
}

}  // namespace mh
